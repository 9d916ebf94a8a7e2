#pragma once

#include <cstdint>
#include <string>

#include "platform/seam.h"

// A process the program started, passed through untouched; null is "none".
using ProcessHandle = void*;

// What the exit-code query gives while the process runs (STILL_ACTIVE).
constexpr uint32_t PROCESS_STILL_ACTIVE = 259;
// The system's error for a program or file that is not there.
constexpr uint32_t ERROR_NO_SUCH_FILE = 2;

// Programs the installer starts and waits for.
class ChildProcesses {
 public:
  virtual ~ChildProcesses() = default;
  // CreateProcessA with no application name and a writable copy of
  // commandLine, no handles inherited, no creation flags, this process's
  // environment and current folder, and a start-up block that is all zero but
  // its size (68 bytes). The new thread's handle is closed at once. On failure
  // false, with GetLastError in lastError.
  virtual bool StartCommandLine(const std::string& commandLine, ProcessHandle& process,
                                uint32_t& lastError) = 0;
  // ShellExecuteExA with a request block of 60 bytes: SEE_MASK_NOCLOSEPROCESS,
  // no owner window, no folder. process is the handle the shell gives back,
  // which is null when it started nothing new (a document opened by DDE).
  virtual bool StartWithShell(const std::string& verb, const std::string& file,
                              const std::string& parameters, int show, ProcessHandle& process) = 0;
  // GetExitCodeProcess: false when the query fails.
  virtual bool QueryExitCode(ProcessHandle process, uint32_t& code) = 0;
  // CloseHandle.
  virtual void Close(ProcessHandle process) = 0;
  static ChildProcesses& Default();
};

inline ChildProcesses& TheChildProcesses() { return Seam<ChildProcesses>::Get(); }
