/*
 * Measures the primary screen with GetSystemMetrics, asking again on each call so that nothing is
 * cached.
 */
#include <windows.h>

#include "platform/screen.h"

namespace {
class Win32Screen : public Screen {
 public:
  ScreenSize GetSize() override {
    return ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
};
}  // namespace

Screen& Screen::Default() {
  static Win32Screen screen;
  return screen;
}
