#include "platform/screen.h"

namespace {
// The native build has no window system: there is no screen to measure.
class NoScreen : public Screen {
 public:
  ScreenSize GetSize() override { return ScreenSize{}; }
};
}  // namespace

Screen& Screen::Default() {
  static NoScreen screen;
  return screen;
}
