/*
 * Starts programs through CreateProcessA or the shell and hands out their process handles. The
 * caller keeps such a handle, may ask it for the exit code, and gives it to Close when done.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <vector>

#include "platform/child_process.h"

// The header spells these values out without windows.h; a difference from the system's own stops
// the build here.
static_assert(PROCESS_STILL_ACTIVE == STILL_ACTIVE);
static_assert(ERROR_NO_SUCH_FILE == ERROR_FILE_NOT_FOUND);
// The sizes the installers' callers have always passed (32-bit Windows).
static_assert(sizeof(STARTUPINFOA) == 68);
static_assert(sizeof(SHELLEXECUTEINFOA) == 60);

namespace {
class Win32ChildProcesses : public ChildProcesses {
 public:
  bool StartCommandLine(const std::string& commandLine, ProcessHandle& process,
                        uint32_t& lastError) override {
    // CreateProcessA may write into the command line it is given.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    // The vector holds only the text, and CreateProcessA needs a terminating zero.
    line.push_back(0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
      lastError = GetLastError();
      return false;
    }
    // Only the process handle is passed on, so the thread's would otherwise stay open. Closing it
    // does not stop the thread.
    CloseHandle(started.hThread);
    process = started.hProcess;
    return true;
  }

  bool StartWithShell(const std::string& verb, const std::string& file,
                      const std::string& parameters, int show, ProcessHandle& process) override {
    SHELLEXECUTEINFOA request{};
    request.cbSize = sizeof request;
    request.fMask = SEE_MASK_NOCLOSEPROCESS;
    request.lpVerb = verb.c_str();
    request.lpFile = file.c_str();
    request.lpParameters = parameters.c_str();
    request.nShow = show;
    if (!ShellExecuteExA(&request)) return false;
    process = request.hProcess;
    return true;
  }

  bool QueryExitCode(ProcessHandle process, uint32_t& code) override {
    DWORD exitCode = 0;
    if (!GetExitCodeProcess(static_cast<HANDLE>(process), &exitCode)) return false;
    // Written only after a successful query, so code keeps its old value on failure.
    code = exitCode;
    return true;
  }

  void Close(ProcessHandle process) override { CloseHandle(static_cast<HANDLE>(process)); }
};
}  // namespace

ChildProcesses& ChildProcesses::Default() {
  static Win32ChildProcesses processes;
  return processes;
}
