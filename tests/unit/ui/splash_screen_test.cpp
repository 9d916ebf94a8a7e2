/*
 * Runs SplashCloseResult through a table of commands and loading states, checking that a loaded
 * result waits for both the end of loading and the showing time, while the loader's own failure
 * command skips the showing time.
 */
#include "ui/splash_screen.h"

#include <gtest/gtest.h>

namespace {

// The result for a splash that stays open; it has to differ from the results that close it.
constexpr int kWaits = 0;

TEST(SplashCloseResult, ClosesWithTheLoadersOutcomeOnceLoadingHasEndedAndTheWaitIsOver) {
  struct Case {
    const char* name;
    int command;
    bool loadDone;
    // Once loading has ended this decides the closing value, not the command: SPLASH_LOADED or
    // SPLASH_CANCEL after a failure still gives SPLASH_FAILED.
    int loadResult;
    bool shownLongEnough;
    int expected;
  } cases[] = {
      {"loaded, shown long enough", SPLASH_LOADED, true, SPLASH_LOADED, true, SPLASH_LOADED},
      {"Cancel is handled as command 1", SPLASH_CANCEL, true, SPLASH_LOADED, true, SPLASH_LOADED},
      {"loaded too soon", SPLASH_LOADED, true, SPLASH_LOADED, false, kWaits},
      {"still loading", SPLASH_LOADED, false, SPLASH_LOADED, true, kWaits},
      {"Cancel while loading", SPLASH_CANCEL, false, SPLASH_FAILED, true, kWaits},
      // A command 1 queued before the loader's own notification of a failure.
      {"command 1 after a failure", SPLASH_LOADED, true, SPLASH_FAILED, true, SPLASH_FAILED},
      {"Cancel after a failure", SPLASH_CANCEL, true, SPLASH_FAILED, true, SPLASH_FAILED},
      {"command 1 after a failure, too soon", SPLASH_LOADED, true, SPLASH_FAILED, false, kWaits},
      {"a failure closes at once", SPLASH_FAILED, true, SPLASH_FAILED, false, SPLASH_FAILED},
      {"command 3 before loading has ended", SPLASH_FAILED, false, SPLASH_FAILED, true, kWaits},
      {"another command", 4, true, SPLASH_LOADED, true, kWaits},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplashCloseResult(c.command, c.loadDone, c.loadResult, c.shownLongEnough), c.expected)
        << c.name;
  }
}

}  // namespace
