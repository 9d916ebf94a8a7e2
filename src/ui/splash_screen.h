#pragma once

#include "platform/seam.h"

// The splash window's commands, and what it ends with.
constexpr int SPLASH_LOADED = 1;  // the same value as IDOK: everything is loaded
constexpr int SPLASH_FAILED = 3;  // loading failed

// The splash window's side of its contract with the loader.
class LoaderListener {
 public:
  // The loader's last act, once: marks loading as ended, then tells the window
  // (SPLASH_LOADED or SPLASH_FAILED). Nothing of the listener may be touched
  // after it: the window may close at once.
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
