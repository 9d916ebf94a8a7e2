#pragma once

#include "platform/seam.h"

// The splash window's commands, and what it ends with.
constexpr int SPLASH_LOADED = 1;  // the same value as IDOK: everything is loaded
constexpr int SPLASH_CANCEL = 2;  // the same value as IDCANCEL: "Cancel" and Escape
constexpr int SPLASH_FAILED = 3;  // loading failed

// What the splash window makes of one of its commands: the result it closes
// with, or 0 while it waits on. Commands 1 and 2 close it once loading has
// ended and it has been shown long enough, with the outcome the loader
// recorded (any command 1 may come first: the timer's, a click's, the
// loader's own); command 3 closes it as soon as loading has ended.
int SplashCloseResult(int command, bool loadDone, int loadResult, bool shownLongEnough);

// The splash window's side of its contract with the loader.
class LoaderListener {
 public:
  // The loader's last act, once: records the outcome (SPLASH_LOADED or
  // SPLASH_FAILED), marks loading as ended, then tells the window. Nothing of
  // the listener may be touched after it: the window may close at once.
  virtual void LoaderFinished(int command) = 0;

 protected:
  ~LoaderListener() = default;
};

// What start-up asks of the splash: shown, with the loader behind it, until
// loading has ended.
class SplashScreen {
 public:
  virtual ~SplashScreen() = default;
  // SPLASH_LOADED or SPLASH_FAILED; anything else when no window could be shown.
  virtual int RunModal() = 0;
  static SplashScreen& Default();
};

inline SplashScreen& TheSplashScreen() { return Seam<SplashScreen>::Get(); }

// Where there is no window system: the loader runs on the caller's thread, and
// its notification is the result.
class InlineSplash : public SplashScreen {
 public:
  int RunModal() override;
};
