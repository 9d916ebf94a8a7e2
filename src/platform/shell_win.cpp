#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlwapi.h>

#include <vector>

#include "platform/shell.h"

static_assert(SHOW_NORMAL == SW_SHOWNORMAL);
static_assert(URLCANON_ESCAPE_SPACES_ONLY == URL_ESCAPE_SPACES_ONLY &&
              URLCANON_DONT_ESCAPE_EXTRA_INFO == URL_DONT_ESCAPE_EXTRA_INFO);
static_assert(SHELL_NO_ASSOCIATION == SE_ERR_NOASSOC);

namespace {

// The block DllGetVersion fills in: its size first, then major, minor, build
// number and platform, five 32-bit fields in all.
static_assert(sizeof(DLLVERSIONINFO) == 20);

class Win32Shell : public Shell {
 public:
  intptr_t Execute(WindowHandle owner, const char* verb, const char* file, const char* parameters,
                   const char* folder, int show) override {
    return reinterpret_cast<intptr_t>(
        ShellExecuteA(static_cast<HWND>(owner), verb, file, parameters, folder, show));
  }

  DllVersionQuery QueryDllVersion(const std::string& library, DllVersionInfo& info) override {
    HMODULE module = LoadLibraryA(library.c_str());
    if (!module) return DllVersionQuery::kNoLibrary;
    // The export's type is known only to us: GetProcAddress gives a generic one.
    const auto function = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllGetVersion")));
    DllVersionQuery answer = DllVersionQuery::kNoExport;
    if (function) {
      DLLVERSIONINFO block{};
      block.cbSize = sizeof block;
      if (function(&block) < 0) {
        answer = DllVersionQuery::kFailed;
      } else {
        info = DllVersionInfo{block.dwMajorVersion, block.dwMinorVersion, block.dwBuildNumber,
                              block.dwPlatformID};
        answer = DllVersionQuery::kOk;
      }
    }
    FreeLibrary(module);
    return answer;
  }

  bool CanonicalizeUrl(const std::string& url, size_t bufferSize, unsigned flags,
                       std::string& result) override {
    if (bufferSize == 0 || bufferSize > MAXDWORD) return false;
    // One byte more than the call is told of, so that the text ends whatever the
    // call leaves in the buffer.
    std::vector<char> buffer(bufferSize + 1, 0);
    DWORD size = static_cast<DWORD>(bufferSize);
    if (FAILED(UrlCanonicalizeA(url.c_str(), buffer.data(), &size, flags))) return false;
    result = buffer.data();
    return true;
  }
};

}  // namespace

Shell& Shell::Default() {
  static Win32Shell shell;
  return shell;
}
