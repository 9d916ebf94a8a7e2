/*
 * Sorts a command's words into options and operands and prints usage errors, which yield status 2.
 * The first unknown option ends the sorting; words placed before it stay in the result.
 */
#include <algorithm>
#include <cstdio>

#include "commands.h"

int UsageError(const Command& command, const std::string& why) {
  std::fprintf(stderr, "setuptool %s: %s\n%s", command.name, why.c_str(), command.usage);
  return EXIT_USAGE;
}

bool Arguments::Has(const char* option) const {
  return std::find(options.begin(), options.end(), option) != options.end();
}

bool SplitArguments(const Command& command, int argc, char** argv,
                    const std::vector<std::string>& known, Arguments& arguments) {
  bool optionsEnded = false;
  for (int i = 0; i < argc; ++i) {
    const std::string word = argv[i];
    // An empty word is too short for an option, so it becomes an operand here.
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      arguments.operands.push_back(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (std::find(known.begin(), known.end(), word) != known.end()) {
      arguments.options.push_back(word);
    } else {
      UsageError(command, "unknown option '" + word + "'");
      return false;
    }
  }
  return true;
}
