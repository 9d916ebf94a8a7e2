#include <cstdio>
#include <cstring>

#include "commands.h"

namespace {

struct Command {
  const char* name;
  int (*run)(int argc, char** argv);
  const char* usage;
};

const Command kCommands[] = {
    {"menu", RunMenuCommand, "menu [--header-only] FILE   print a menu script as JSON"},
    {"apk", RunApkCommand, "apk extract|list|create ...  extract, list or make an APK archive"},
    {"walk", RunWalkCommand, "walk DIST ANSWER...          the wizard's pages for these answers"},
};

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: setuptool COMMAND [ARGS]\n\ncommands:\n");
  for (const Command& command : kCommands) std::fprintf(out, "  %s\n", command.usage);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    PrintUsage(stdout);
    return EXIT_DONE;
  }
  if (argc >= 2) {
    for (const Command& command : kCommands) {
      if (std::strcmp(argv[1], command.name) == 0) return command.run(argc - 2, argv + 2);
    }
    std::fprintf(stderr, "setuptool: unknown command '%s'\n", argv[1]);
  }
  PrintUsage(stderr);
  return EXIT_USAGE;
}
