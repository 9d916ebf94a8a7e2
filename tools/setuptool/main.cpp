/*
 * Finds the command named by the first argument in a table and runs it with the words after the
 * name. Usage, help and the version are answered here, without running a command. Help that was
 * asked for goes to standard output with status 0; a wrong command line gets the usage on standard
 * error with status 2.
 */
#include <cstdio>
#include <cstring>

#include "commands.h"
#include "platform/version.h"

namespace {

// Every command, in the order help lists them. A new command is one line here.
const Command* const kCommands[] = {
    &kMenuCommand,
    &kApkCommand,
    &kCheckCommand,
    &kWalkCommand,
};

const Command* FindCommand(const char* name) {
  for (const Command* command : kCommands) {
    if (std::strcmp(command->name, name) == 0) return command;
  }
  return nullptr;
}

void PrintUsage(FILE* out) {
  std::fprintf(out,
               "usage: setuptool COMMAND [ARGS]\n"
               "       setuptool help COMMAND\n"
               "       setuptool --version\n"
               "\n"
               "commands:\n");
  for (const Command* command : kCommands) {
    std::fprintf(out, "  %-8s %s\n", command->name, command->summary);
  }
  std::fprintf(out, "\n'setuptool help COMMAND' or 'setuptool COMMAND --help' says more.\n");
}

int PrintHelp(const Command& command) {
  std::fputs(command.usage, stdout);
  if (command.details[0]) std::fprintf(stdout, "\n%s", command.details);
  return EXIT_DONE;
}

int UnknownCommand(const char* name) {
  std::fprintf(stderr, "setuptool: unknown command '%s'\n", name);
  PrintUsage(stderr);
  return EXIT_USAGE;
}

bool IsHelpOption(const char* word) {
  return std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(stderr);
    return EXIT_USAGE;
  }
  const char* first = argv[1];
  if (IsHelpOption(first) || (std::strcmp(first, "help") == 0 && argc == 2)) {
    PrintUsage(stdout);
    return EXIT_DONE;
  }
  if (std::strcmp(first, "--version") == 0) {
    std::printf("setuptool %s\n", g_strVersion);
    return EXIT_DONE;
  }
  if (std::strcmp(first, "help") == 0) {
    // Plain "help" was answered above, so a further word exists here.
    const Command* command = FindCommand(argv[2]);
    if (!command) return UnknownCommand(argv[2]);
    return PrintHelp(*command);
  }
  // Comes after the tests for --help, -h and --version, which begin with a dash too.
  if (first[0] == '-') {
    std::fprintf(stderr, "setuptool: unknown option '%s'\n", first);
    PrintUsage(stderr);
    return EXIT_USAGE;
  }
  const Command* command = FindCommand(first);
  if (!command) return UnknownCommand(first);
  // Every command takes --help, wherever it stands among the options.
  for (int i = 2; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    // "setuptool apk list --help" prints the help of apk and lists nothing. After "--" the same
    // word is left to the command as an operand.
    if (IsHelpOption(argv[i])) return PrintHelp(*command);
  }
  // The command's argv[0] is thus its first argument, not its name.
  return command->run(argc - 2, argv + 2);
}
