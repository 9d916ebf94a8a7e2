/*
 * Runs CSetupApp::InitInstance against doubles of the system services and judges how far the run
 * got. The fixture puts the doubles in place through ScopedSeam, and a test sets the scene by
 * changing their fields before the call. Three traces tell the outcome: the boxes recorded in
 * boxes_, the number of splash runs and m_rcWizard, which stays Rect{} when the run ends early.
 * Tests with several scenes build a new CSetupApp for each and clear the recorded boxes in
 * between.
 */
#include <gtest/gtest.h>

#include "app/loader.h"
#include "app/setup_app.h"
#include "support/distribution.h"
#include "support/doubles.h"
#include "support/stderr_capture.h"

// Start-up as far as it goes so far: the single-instance guard, the installers,
// the splash with the loader behind it, and the wizard rectangle.

namespace {

// Numbers 1 and 16 carry the caller's strings and the others name themselves, as in "text2=text
// 2", so a box that takes the wrong number shows which one it took.
std::string Texts(const std::string& caption, const std::string& noInstaller) {
  std::string ini = "[lang0]\n";
  for (int n = 0; n <= 16; ++n) {
    const std::string text = n == 1 ? caption : n == 16 ? noInstaller : "text " + std::to_string(n);
    ini += "text" + std::to_string(n) + "=" + text + "\n";
  }
  return ini;
}

// The system, as start-up sees it: one distribution, a program alone on its
// machine, no installer, and a splash that loads at once.
class StartUp : public ::testing::Test {
 protected:
  // The command line is the quoted program path alone, so a test can append arguments that begin
  // with a space, such as " -all".
  StartUp() {
    process_.programPath = distribution_.ProgramPath();
    process_.commandLine = "\"" + process_.programPath + "\"";
  }

  TestDistribution distribution_;
  FixedProcess process_;
  FakeProcessList processes_;
  FakeRegistry registry_;
  FixedSplash splash_;
  RecordingMessageBoxes boxes_;
  FixedScreen screen_;
  // Declared after the doubles and before app_: members are destroyed in reverse order, so the
  // application goes first, then the seams, then the doubles they refer to.
  ScopedSeam<ProcessEnvironment> useProcess_{process_};
  ScopedSeam<ProcessList> useProcesses_{processes_};
  ScopedSeam<Registry> useRegistry_{registry_};
  ScopedSeam<SplashScreen> useSplash_{splash_};
  ScopedSeam<MessageBoxes> useBoxes_{boxes_};
  ScopedSeam<Screen> useScreen_{screen_};
  CSetupApp app_;
};

TEST_F(StartUp, AnotherCopyOrAnUndecidedGuardEndsTheRunFirst) {
  // With an installer present the no-installer box cannot appear, so the one box expected below
  // has to come from the guard.
  RegisterPalmInstaller(registry_);
  for (bool undecided : {false, true}) {
    FakeProcessList other;
    other.processIds.push_back(230);
    other.modules[230] = "setup.exe";
    // Starting again from a default list drops the second process, which leaves the emptied
    // versionSizesAccepted as the one cause of the box in this round.
    if (undecided) other = FakeProcessList(), other.versionSizesAccepted.clear();
    ScopedSeam<ProcessList> useOther(other);
    boxes_.shown.clear();
    CSetupApp app;
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(boxes_.shown.size(), 1u) << undecided;
    EXPECT_EQ(boxes_.shown[0].text, "This application could only be started once.");
    EXPECT_EQ(boxes_.shown[0].caption, "setup");  // the standard box, named after the program
    EXPECT_EQ(boxes_.shown[0].style, BOX_OK);
    // The counter is not reset between the rounds, so zero covers the earlier round too.
    EXPECT_EQ(splash_.runs, 0);
    EXPECT_EQ(app.m_strExeFolder, "");  // ended before the folder step
  }
}

TEST_F(StartUp, WithoutAnyInstallerShowsText16CaptionedText1AndEnds) {
  distribution_.WriteSkin();
  distribution_.WriteConfig(Texts("Demo Setup", "No desktop software found."));
  // The registry stays empty in both rounds: -check does not get a run past the missing installer.
  for (const char* arguments : {"", " -check"}) {
    boxes_.shown.clear();
    process_.commandLine = "\"" + process_.programPath + "\"" + arguments;
    CSetupApp app;
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(boxes_.shown.size(), 1u) << arguments;
    EXPECT_EQ(boxes_.shown[0].text, "No desktop software found.");
    EXPECT_EQ(boxes_.shown[0].caption, "Demo Setup");
    EXPECT_EQ(boxes_.shown[0].style, BOX_OK);
    EXPECT_EQ(splash_.runs, 0);
    EXPECT_EQ(app.m_rcWizard, Rect{});
  }
}

// No config is written here, so texts 1 and 16 do not exist; the two flags tell a missing text
// from an empty one.
TEST_F(StartUp, WithoutTheTextsTheNoInstallerBoxHasNoTextAtAll) {
  CSetupApp app;
  app.InitInstance();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_FALSE(boxes_.shown[0].hasText);
  EXPECT_FALSE(boxes_.shown[0].hasCaption);
}

TEST_F(StartUp, AnInstallerOrAllPlatformsLeadsToTheSplash) {
  struct Case {
    bool palm;
    const char* arguments;
    bool splash;
  } cases[] = {
      {true, "", true}, {false, " -all", true}, {false, " -check", false}, {true, " -check", true}};
  for (const Case& c : cases) {
    // A registry for each case, since the Palm installer of the first would otherwise still be
    // found in the two cases that need none.
    FakeRegistry registry;
    ScopedSeam<Registry> useRegistry(registry);
    if (c.palm) RegisterPalmInstaller(registry);
    process_.commandLine = "\"" + process_.programPath + "\"" + c.arguments;
    splash_.runs = 0;
    boxes_.shown.clear();
    CSetupApp app;
    app.InitInstance();
    EXPECT_EQ(splash_.runs, c.splash ? 1 : 0) << c.palm << c.arguments;
    EXPECT_EQ(boxes_.shown.size(), c.splash ? 0u : 1u) << c.palm << c.arguments;
    // Read as left, top, right and bottom, this is 600 wide (812 - 212) and 420 high (594 - 174),
    // in the middle of a 1024 by 768 area.
    EXPECT_EQ(app.m_rcWizard, c.splash ? (Rect{212, 174, 812, 594}) : Rect{})
        << c.palm << c.arguments;
  }
}

TEST_F(StartUp, ASplashThatDidNotLoadEndsTheRunWithItsMessage) {
  // Gets past the installer check without registering one, so the splash result decides the
  // outcome.
  process_.commandLine += " -all";
  for (int result : {SPLASH_FAILED, -1}) {
    splash_.result = result;
    boxes_.shown.clear();
    CSetupApp app;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"Error.\n\nCannot run Setup."}) << result;
    EXPECT_EQ(app.m_rcWizard, Rect{}) << result;
  }
}

// Without a window system the splash runs the loader it is handed on the
// caller's thread.
TEST_F(StartUp, TheInlineSplashLoadsEverythingBeforeTheRectangle) {
  InlineSplash inline_(RunApplicationLoader);
  ScopedSeam<SplashScreen> useInline(inline_);
  process_.commandLine += " -all";
  distribution_.WriteSkin();
  distribution_.WriteConfig(Texts("Demo Setup", "none"));
  distribution_.WriteScript("english", "PALM", TestDistribution::Script("PALM", "Palm Classics"));
  StderrCapture echo;
  // False even though everything loads, so the return value does not tell success from an early
  // end; the boxes and the rectangle do.
  EXPECT_FALSE(app_.InitInstance());
  echo.Finish();
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{});
  ASSERT_EQ(app_.m_scripts.size(), 1u);
  EXPECT_EQ(*app_.m_scripts[0]->menus[0].title, "Palm Classics");
  EXPECT_STREQ(app_.m_config.GetText(1), "Demo Setup");
  EXPECT_EQ(app_.m_rcWizard, (Rect{212, 174, 812, 594}));

  // A script that can't be read: the reader's message, the loader's, start-up's.
  distribution_.WriteScript("english", "PALM", "GAMEBOY\n");
  // A second application, because app_ already holds the script that was read. The boxes need no
  // clearing: they were just found empty.
  CSetupApp broken;
  StderrCapture quiet;
  broken.InitInstance();
  quiet.Finish();
  EXPECT_EQ(boxes_.Texts(),
            (std::vector<std::string>{"Wrong device name specified",
                                      "Error.\nSetup instructions not found.\nCannot run Setup.",
                                      "Error.\n\nCannot run Setup."}));
  EXPECT_EQ(broken.m_rcWizard, Rect{});
}

}  // namespace
