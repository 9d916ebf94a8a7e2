#pragma once

#include <cstdint>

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

// The loading behind the splash, as the application hands it to the splash
// that runs it: given the splash's side of the contract, it ends by calling
// LoaderFinished once; 0 always.
using SplashLoader = uint32_t (*)(LoaderListener& splash);

// What start-up asks of the splash: shown, with the loader behind it, until
// loading has ended.
class SplashScreen {
 public:
  virtual ~SplashScreen() = default;
  // SPLASH_LOADED or SPLASH_FAILED; anything else when no window could be shown.
  virtual int RunModal() = 0;
  // Made by the application, which hands each build's splash its loader.
  static SplashScreen& Default();
};

inline SplashScreen& TheSplashScreen() { return Seam<SplashScreen>::Get(); }

// Where there is no window system: the loader runs on the caller's thread, and
// its notification is the result.
class InlineSplash : public SplashScreen {
 public:
  explicit InlineSplash(SplashLoader loader) : m_pfnLoader(loader) {}
  int RunModal() override;

 private:
  SplashLoader m_pfnLoader;
};
