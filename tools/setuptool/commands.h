#pragma once

#include <string>
#include <vector>

// Exit status of every command: 0 done, 1 failed, 2 the command line was wrong.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

// One command of the tool. Each lives in a file of its own and defines its
// Command; the table in main.cpp lists them, and the dispatch and help both
// find a command there.
struct Command {
  const char* name;
  // One line in the list of commands.
  const char* summary;
  // "usage: setuptool NAME ..." lines, ending in a line feed: printed on a
  // usage error, and first by help.
  const char* usage;
  // What help adds after the usage: the operands, the output, the exit status.
  const char* details;
  // Gets the arguments after the command's name. "--help" and "-h" never reach
  // it: the dispatch answers them.
  int (*run)(int argc, char** argv);
};

extern const Command kApkCommand;
extern const Command kCheckCommand;
extern const Command kMenuCommand;
extern const Command kWalkCommand;

// Prints "setuptool NAME: why" and the command's usage on standard error;
// returns EXIT_USAGE.
int UsageError(const Command& command, const std::string& why);

// A command's arguments: the options it knows (as given) and the operands;
// every word after "--" is an operand, and so is "-" alone.
struct Arguments {
  std::vector<std::string> options;
  std::vector<std::string> operands;
  bool Has(const char* option) const;
};

// False after reporting the first option outside known as a usage error of
// command.
bool SplitArguments(const Command& command, int argc, char** argv,
                    const std::vector<std::string>& known, Arguments& arguments);
