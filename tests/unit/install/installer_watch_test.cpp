#include "install/installer_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "install_test_support.h"

namespace {

using Control = FakeDesktop::Control;

TEST(NokiaDialogTitles, AreTriedInTheirOrder) {
  EXPECT_STREQ(g_strNokiaDialogTitles[0], "Installation Security Warning");
  EXPECT_STREQ(g_strNokiaDialogTitles[1], "About to install add-on");
  EXPECT_STREQ(g_strNokiaDialogTitles[2], "Installation ");
}

// One window before the Nokia watcher: answered or left, and what the
// enumeration is told.
TEST_F(InstallTest, TheNokiaWatcherAnswersItsDialogsByTitle) {
  struct Case {
    const char* title;
    int answer;        // the command sent; 0: none
    int32_t answered;  // m_nAnswered afterwards (it starts at 0)
    bool goOn;
  } cases[] = {
      // The third title is a prefix of the first: the order decides.
      {"Installation Security Warning", COMMAND_OK, 1, true},
      {"installation security warning - app.sis", COMMAND_OK, 1, true},
      {"About to install add-on", COMMAND_OK, 2, true},
      {"ABOUT TO INSTALL ADD-ON: Game", COMMAND_OK, 2, true},
      {"Installation complete", COMMAND_CANCEL, 3, false},
      {"INSTALLATION FAILED", COMMAND_CANCEL, 3, false},
      {"Installation ", COMMAND_CANCEL, 3, false},
      {"Installation", 0, 0, true},  // no blank after it
      {"About to install", 0, 0, true},
      {"Nokia PC Suite", 0, 0, true},
      {"", 0, 0, true},
  };
  for (const Case& c : cases) {
    FakeDesktop desktop;
    ScopedSeam<DesktopWindows> useDesktop(desktop);
    const WindowHandle window = desktop.Add(c.title);
    installer_.m_nAnswered = 0;
    installer_.m_bStopWatching = 0;
    EXPECT_EQ(AnswerNokiaDialog(window, &installer_), c.goOn) << c.title;
    EXPECT_EQ(installer_.m_nAnswered, c.answered) << c.title;
    EXPECT_EQ(installer_.m_bStopWatching, c.goOn ? 0 : 1) << c.title;
    const std::vector<FakeDesktop::Message> sent = desktop.Sent();
    if (c.answer == 0) {
      EXPECT_TRUE(sent.empty()) << c.title;
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << c.title;
    EXPECT_EQ(sent[0].window, window);
    EXPECT_EQ(sent[0].message, WINDOW_COMMAND);
    EXPECT_EQ(sent[0].wParam, static_cast<uintptr_t>(c.answer)) << c.title;
    EXPECT_EQ(sent[0].lParam, 0);
  }

  // A window it does not know ends the enumeration once the watcher is told
  // to stop; one without a title never does.
  FakeDesktop desktop;
  ScopedSeam<DesktopWindows> useDesktop(desktop);
  installer_.m_bStopWatching = 1;
  EXPECT_FALSE(AnswerNokiaDialog(desktop.Add("Nokia PC Suite"), &installer_));
  EXPECT_TRUE(AnswerNokiaDialog(desktop.Add(""), &installer_));
}

// One window before the EPOC watcher: closed only when both its title and an
// Add Program button say it is the installer's main window.
TEST_F(InstallTest, TheEpocWatcherClosesOnlyTheInstallersMainWindow) {
  const std::vector<Control> addProgram = {{"Static", "Files:"}, {"Button", "&Add Program"}};
  struct Case {
    const char* title;
    std::vector<Control> controls;
    bool closed;
  } cases[] = {
      {"EPOC Install", addProgram, true},
      {"epoc install", addProgram, true},
      {"EPOC ", addProgram, true},
      {"EPOC Install", {{"Button", "&Ajouter un programme"}}, true},
      {"EPOC Install", {{"Button", "&Programm hinzuf\xFCgen"}}, true},
      {"EPOC Install", {{"Button", "&Instalar programa"}}, true},
      {"EPOC Install", {{"Button", "&Aggiungi programma"}}, true},
      {"EPOC Install", {{"Button", "&Voeg programma toe"}}, true},
      {"EPOCInstall", addProgram, false},  // no blank after "EPOC"
      {"EPOC", addProgram, false},
      {"PsiWin EPOC Install", addProgram, false},
      {"EPOC Install", {}, false},
      {"EPOC Install", {{"Static", "&Add Program"}}, false},  // not a button
      {"EPOC Install", {{"Button", "Add Program"}}, false},
      {"EPOC Install", {{"Button", "&Programm hinzufugen"}}, false},
      {"EPOC Install", {{"Button", "&Remove Program"}}, false},
  };
  for (const Case& c : cases) {
    FakeDesktop desktop;
    ScopedSeam<DesktopWindows> useDesktop(desktop);
    const WindowHandle window = desktop.Add(c.title, c.controls);
    installer_.m_bStopWatching = 0;
    const std::string what =
        std::string(c.title) + " / " + (c.controls.empty() ? "" : c.controls.back().text);
    EXPECT_EQ(CloseEpocMainWindow(window, &installer_), !c.closed) << what;
    EXPECT_EQ(installer_.m_bStopWatching, c.closed ? 1 : 0) << what;
    const std::vector<FakeDesktop::Message> sent = desktop.Sent();
    if (!c.closed) {
      EXPECT_TRUE(sent.empty()) << what;
      continue;
    }
    // The window itself is closed, not its button.
    ASSERT_EQ(sent.size(), 1u) << what;
    EXPECT_EQ(sent[0].window, window) << what;
    EXPECT_EQ(sent[0].message, WINDOW_CLOSE) << what;
    EXPECT_EQ(sent[0].wParam, 0u);
    EXPECT_EQ(sent[0].lParam, 0);
  }
  // Windows of other titles are not searched for buttons.
  FakeDesktop desktop;
  ScopedSeam<DesktopWindows> useDesktop(desktop);
  CloseEpocMainWindow(desktop.Add("Untitled - Notepad", addProgram), &installer_);
  EXPECT_EQ(desktop.ChildSearches(), 0);
}

// The watcher's cycle: the flag, a sleep of 500 ms, one enumeration; it ends
// when its work is done and leaves the handle cleared.
TEST_F(InstallTest, AWatcherEndsWithItsWorkDone) {
  desktop_.Add("Nokia PC Suite");
  const WindowHandle warning = desktop_.Add("Installation Security Warning");
  const WindowHandle addOn = desktop_.Add("About to install add-on");
  const WindowHandle progress = desktop_.Add("Installation of game.sis");
  const WindowHandle after = desktop_.Add("Installation Security Warning");
  installer_.m_bStopWatching = 0;
  installer_.m_hWatchThread = reinterpret_cast<ThreadHandle>(0x77);
  EXPECT_EQ(WatchNokiaInstaller(&installer_), 0u);
  EXPECT_EQ(sleeper_.Count(500), 1);
  EXPECT_EQ(desktop_.Visits(), 1);
  EXPECT_FALSE(desktop_.IsOpen(warning));
  EXPECT_FALSE(desktop_.IsOpen(addOn));
  EXPECT_FALSE(desktop_.IsOpen(progress));
  EXPECT_TRUE(desktop_.IsOpen(after)) << "looked at after the last dialog";
  EXPECT_EQ(installer_.m_nAnswered, 3);
  EXPECT_EQ(installer_.m_hWatchThread.load(), nullptr);
  EXPECT_EQ(threads_.closed, std::vector<ThreadHandle>{reinterpret_cast<ThreadHandle>(0x77)});

  // The EPOC watcher keeps looking until the main window shows.
  installer_.m_bStopWatching = 0;
  int cycle = 0;
  WindowHandle main = nullptr;
  sleeper_.onSleep = [&] {
    if (++cycle == 3) main = desktop_.Add("EPOC Install", {{"Button", "&Add Program"}});
  };
  EXPECT_EQ(WatchEpocInstaller(&installer_), 0u);
  EXPECT_EQ(cycle, 3);
  EXPECT_FALSE(desktop_.IsOpen(main));
}

// Told to stop from outside (the installer ended first), a watcher makes at
// most the one enumeration of the cycle it is in.
TEST_F(InstallTest, AWatcherToldToStopEndsWithinOneCycle) {
  const WindowHandle main = desktop_.Add("EPOC Install");  // never gets its button
  for (const ThreadProc watcher : {WatchEpocInstaller, WatchNokiaInstaller}) {
    const int visitsBefore = desktop_.Visits();
    installer_.m_bStopWatching = 0;
    int sleeps = 0;
    sleeper_.onSleep = [&] {
      if (++sleeps == 2) installer_.m_bStopWatching = 1;
    };
    installer_.m_hWatchThread = reinterpret_cast<ThreadHandle>(0x78);
    EXPECT_EQ(watcher(&installer_), 0u);
    EXPECT_EQ(sleeps, 2);
    EXPECT_EQ(desktop_.Visits() - visitsBefore, 2);
    EXPECT_EQ(installer_.m_hWatchThread.load(), nullptr);

    // Already told: no sleep, no look.
    sleeps = 0;
    installer_.m_hWatchThread = reinterpret_cast<ThreadHandle>(0x79);
    EXPECT_EQ(watcher(&installer_), 0u);
    EXPECT_EQ(sleeps, 0);
    EXPECT_EQ(desktop_.Visits() - visitsBefore, 2);
    EXPECT_EQ(installer_.m_hWatchThread.load(), nullptr);
  }
  EXPECT_TRUE(desktop_.IsOpen(main));
  EXPECT_TRUE(desktop_.Sent().empty());
}

// The last install's watcher, still on its final cycle, must not be woken by
// the next install clearing the flag: the next one waits until it is gone.
TEST_F(InstallTest, TheNextInstallWaitsForTheLastWatcherToEnd) {
  processes_.runningQueries = 0;
  EXPECT_TRUE(installer_.InstallNokia(Package("first")));
  ASSERT_EQ(threads_.started.size(), 1u);
  // The first watcher gets to run only once the second install waits for it.
  bool ranFirst = false;
  sleeper_.onSleep = [&] {
    if (ranFirst) return;
    ranFirst = true;
    threads_.started[0].procedure(threads_.started[0].argument);
  };
  EXPECT_TRUE(installer_.InstallNokia(Package("second")));
  EXPECT_TRUE(ranFirst);
  EXPECT_EQ(desktop_.Visits(), 0) << "the first watcher was woken";
  EXPECT_EQ(threads_.started.size(), 2u);
  EXPECT_EQ(installer_.m_hWatchThread.load(), threads_.started[1].handle);
  sleeper_.onSleep = nullptr;
  threads_.RunLast();
}

// The two threads for real: the installer ends when its window is closed,
// which only the watcher does.
TEST_F(InstallTest, TheWatcherThreadClosesTheWindowTheWaitIsFor) {
  ScopedSeam<Threads> realThreads(Threads::Default());
  sleeper_.yieldReally = true;
  const WindowHandle main = desktop_.Add("EPOC Install", {{"Button", "&Add Program"}});
  processes_.stillRunning = [&] { return desktop_.IsOpen(main); };
  EXPECT_TRUE(installer_.InstallEpoc(Package("app")));
  EXPECT_FALSE(desktop_.IsOpen(main));
  EXPECT_EQ(desktop_.Sent().size(), 1u);
  EXPECT_EQ(installer_.m_bStopWatching, 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (installer_.m_hWatchThread.load() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(installer_.m_hWatchThread.load(), nullptr);
}

}  // namespace
