#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/seam.h"
#include "platform/window_handle.h"

// Values of Win32, so that the edge passes them through unchanged.
constexpr int SHOW_NORMAL = 1;  // SW_SHOWNORMAL
constexpr unsigned URLCANON_ESCAPE_SPACES_ONLY = 0x04000000;
constexpr unsigned URLCANON_DONT_ESCAPE_EXTRA_INFO = 0x02000000;
// What ShellExecuteA gives back when nothing is registered to open the file;
// results up to 32 are failures.
constexpr intptr_t SHELL_NO_ASSOCIATION = 31;

enum class DllVersionQuery {
  kNoLibrary,  // the library cannot be loaded
  kNoExport,   // it has no DllGetVersion
  kFailed,     // DllGetVersion answered with a failure
  kOk,
};

// The version block DllGetVersion fills in, without its size field.
struct DllVersionInfo {
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
  uint32_t platform = 0;
};

// Where the program hands things to the system to be opened or started, and
// asks the system's shell libraries about themselves.
class Shell {
 public:
  virtual ~Shell() = default;
  // ShellExecuteA. A null parameters or folder is passed on as "none"; the
  // result is the shell's, above 32 on success.
  virtual intptr_t Execute(WindowHandle owner, const char* verb, const char* file,
                           const char* parameters, const char* folder, int show) = 0;
  // LoadLibraryA, DllGetVersion with a zeroed block of 20 bytes, FreeLibrary.
  virtual DllVersionQuery QueryDllVersion(const std::string& library, DllVersionInfo& info) = 0;
  // UrlCanonicalizeA of shlwapi into a buffer of bufferSize characters; false
  // when the call fails.
  virtual bool CanonicalizeUrl(const std::string& url, size_t bufferSize, unsigned flags,
                               std::string& result) = 0;
  static Shell& Default();
};

inline Shell& TheShell() { return Seam<Shell>::Get(); }
