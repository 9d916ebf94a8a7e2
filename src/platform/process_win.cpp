/*
 * Gives the program its own path and command line through Win32 calls, and ends the process with
 * ExitProcess.
 */
#include <windows.h>

#include "platform/process.h"

namespace {
class Win32Process : public ProcessEnvironment {
 public:
  bool GetProgramPath(std::string& path) override {
    char buffer[1024];
    const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    // A path too long for the buffer is cut and the buffer's size returned, so 1024 means failure.
    if (length == 0 || length >= sizeof buffer) return false;
    path.assign(buffer, length);
    return true;
  }
  std::string CommandLine() override {
    const char* line = GetCommandLineA();
    return line ? line : "";
  }
  void Exit(int exitCode) override { ExitProcess(static_cast<UINT>(exitCode)); }
};
}  // namespace

ProcessEnvironment& ProcessEnvironment::Default() {
  static Win32Process process;
  return process;
}
