/*
 * Decides when the splash may close and with which result, and runs the loader directly where
 * there is no window.
 */
#include "ui/splash_screen.h"

namespace {
class RecordedNotification : public LoaderListener {
 public:
  void LoaderFinished(int command) override { m_nCommand = command; }
  int m_nCommand = 0;
};
}  // namespace

int SplashCloseResult(int command, bool loadDone, int loadResult, bool shownLongEnough) {
  if (!loadDone) return 0;
  switch (command) {
    case SPLASH_LOADED:
    case SPLASH_CANCEL:  // shortens nothing either
      if (!shownLongEnough) return 0;
      // Any recorded outcome but 1 counts as failure: a loadResult of 0 closes with 3.
      return loadResult == SPLASH_LOADED ? SPLASH_LOADED : SPLASH_FAILED;
    case SPLASH_FAILED:
      return SPLASH_FAILED;
    default:
      return 0;
  }
}

int InlineSplash::RunModal() {
  RecordedNotification notification;
  m_pfnLoader(notification);
  // Still 0 if the loader never reported.
  return notification.m_nCommand;
}
