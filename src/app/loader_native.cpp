#include "app/loader.h"
#include "ui/splash_screen.h"

// Without a window system the splash runs the loader it is handed on the
// caller's thread.
SplashScreen& SplashScreen::Default() {
  static InlineSplash splash(RunApplicationLoader);
  return splash;
}
