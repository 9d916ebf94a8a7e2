#include <windows.h>

#include <cstdio>
#include <string>

// Stands in for the programs the launchers start (the distribution's viewer,
// the machine's HTML handler, a program of a menu option): it only writes down
// how it was started, into a file beside itself named after itself with
// ".record" appended, and ends. A GUI program, so that the shell starts it
// without a console.

namespace {

// The command line without the program's own name, the way a program parses
// it: a quoted name ends at the closing quote, a plain one at the first blank.
std::string ParametersOf(const char* line) {
  const char* p = line;
  if (*p == '"') {
    ++p;
    while (*p && *p != '"') ++p;
    if (*p) ++p;
  } else {
    while (*p && *p != ' ' && *p != '\t') ++p;
  }
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char program[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, program, sizeof program);
  char folder[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof folder, folder);
  const std::string parameters = ParametersOf(GetCommandLineA());

  // Written under another name and then renamed, so that the test waiting for
  // the record never reads half of it.
  const std::string record = std::string(program) + ".record";
  const std::string part = record + ".part";
  FILE* file = std::fopen(part.c_str(), "wb");
  if (!file) return 1;
  std::fprintf(file, "program=%s\nparameters=%s\nfolder=%s\n", program, parameters.c_str(), folder);
  std::fclose(file);
  return MoveFileExA(part.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
