/*
 * Supplies one splash object, shared by all callers of Default.
 */
#include "ui/splash_screen.h"

SplashScreen& SplashScreen::Default() {
  static InlineSplash splash;
  return splash;
}
