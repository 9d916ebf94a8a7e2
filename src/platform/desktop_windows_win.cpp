/*
 * Passes the desktop window calls on to Win32, turning the opaque handles back into HWND. The
 * enumeration reaches the caller's visitor through a small callback of the type Windows expects.
 */
#include <windows.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/desktop_windows.h"

static_assert(WINDOW_CLOSE == WM_CLOSE && WINDOW_COMMAND == WM_COMMAND);
static_assert(COMMAND_OK == IDOK && COMMAND_CANCEL == IDCANCEL);

namespace {

// Carries the visitor and its argument through the single parameter EnumWindows passes on.
struct Visit {
  WindowVisitor visit;
  void* argument;
};

BOOL CALLBACK VisitOne(HWND window, LPARAM parameter) {
  const Visit* visit = reinterpret_cast<const Visit*>(parameter);
  return visit->visit(window, visit->argument) ? TRUE : FALSE;
}

class Win32DesktopWindows : public DesktopWindows {
 public:
  void VisitTopLevel(WindowVisitor visit, void* argument) override {
    Visit request{visit, argument};
    // The request may live on the stack because EnumWindows returns only when the visiting is
    // over.
    EnumWindows(VisitOne, reinterpret_cast<LPARAM>(&request));
  }
  std::string GetText(WindowHandle window, size_t capacity) override {
    // The count goes to Windows as an int, and capacity - 1 below must not wrap round from zero.
    if (capacity == 0 || capacity > INT_MAX) return std::string();
    std::vector<char> buffer(capacity, 0);
    const int length =
        GetWindowTextA(static_cast<HWND>(window), buffer.data(), static_cast<int>(capacity));
    if (length <= 0) return std::string();
    return std::string(buffer.data(), std::min(static_cast<size_t>(length), capacity - 1));
  }
  WindowHandle FindChild(WindowHandle parent, const char* className, const char* text) override {
    return FindWindowExA(static_cast<HWND>(parent), nullptr, className, text);
  }
  intptr_t Send(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) override {
    return SendMessageA(static_cast<HWND>(window), message, wParam, lParam);
  }
};

}  // namespace

DesktopWindows& DesktopWindows::Default() {
  static Win32DesktopWindows windows;
  return windows;
}
