#include "platform/desktop_windows.h"

namespace {
// Without a window system there are no installer windows to answer.
class NoDesktopWindows : public DesktopWindows {
 public:
  void VisitTopLevel(WindowVisitor, void*) override {}
  std::string GetText(WindowHandle, size_t) override { return std::string(); }
  WindowHandle FindChild(WindowHandle, const char*, const char*) override { return nullptr; }
  intptr_t Send(WindowHandle, unsigned, uintptr_t, intptr_t) override { return 0; }
};
}  // namespace

DesktopWindows& DesktopWindows::Default() {
  static NoDesktopWindows windows;
  return windows;
}
