/*
 * Gives the program its own path and command line from /proc/self, and ends the process. The path
 * is converted to Windows form before it is handed back.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/paths.h"
#include "platform/process.h"

namespace {
class LinuxProcess : public ProcessEnvironment {
 public:
  bool GetProgramPath(std::string& path) override {
    char buffer[1024];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // A full buffer may hold a cut path, so it is refused.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return false;
    path = NativeToWindowsPath(std::string(buffer, static_cast<size_t>(length)));
    return true;
  }
  // The arguments joined by blanks, as a Windows program would see its command line.
  std::string CommandLine() override {
    std::string line;
    if (FILE* file = std::fopen("/proc/self/cmdline", "rb")) {
      // An int keeps EOF apart from the byte 0xFF. Each argument ends in a zero byte, so "a", "b"
      // reads as "a b " before the trim.
      int c;
      while ((c = std::fgetc(file)) != EOF) line += c == 0 ? ' ' : static_cast<char>(c);
      std::fclose(file);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }
  void Exit(int exitCode) override {
    // _Exit flushes no streams, so buffered output would be lost without this.
    std::fflush(nullptr);
    std::_Exit(exitCode);
  }
};
}  // namespace

ProcessEnvironment& ProcessEnvironment::Default() {
  static LinuxProcess process;
  return process;
}
