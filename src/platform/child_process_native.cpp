#include <cstdio>

#include "platform/child_process.h"

namespace {
// The desktop installers are Windows programs: natively nothing can run them.
// A start becomes a line on standard error (what would have been started) and
// fails as a missing program does.
class NoChildProcesses : public ChildProcesses {
 public:
  bool StartCommandLine(const std::string& commandLine, ProcessHandle&,
                        uint32_t& lastError) override {
    std::fprintf(stderr, "start: %s\n", commandLine.c_str());
    std::fflush(stderr);
    lastError = ERROR_NO_SUCH_FILE;
    return false;
  }
  bool StartWithShell(const std::string& verb, const std::string& file,
                      const std::string& parameters, int, ProcessHandle&) override {
    std::fprintf(stderr, "%s: %s %s\n", verb.c_str(), file.c_str(), parameters.c_str());
    std::fflush(stderr);
    return false;
  }
  bool QueryExitCode(ProcessHandle, uint32_t&) override { return false; }
  void Close(ProcessHandle) override {}
};
}  // namespace

ChildProcesses& ChildProcesses::Default() {
  static NoChildProcesses processes;
  return processes;
}
