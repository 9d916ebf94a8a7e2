/*
 * Runs the loader over a small distribution folder written for each test and checks what it leaves
 * behind. A test writes its scripts, Run calls RunLoader with a listener, and the results are read
 * from the application object, the recorded message boxes and the command the listener received.
 * The process and message box seams stay in place for the life of the fixture, so the program path
 * the loader asks for lies in the test's own folder.
 */
#include "app/loader.h"

#include <gtest/gtest.h>

#include "app/setup_app.h"
#include "support/distribution.h"
#include "support/doubles.h"
#include "support/stderr_capture.h"
#include "ui/splash_screen.h"

namespace {

// The splash's side: records the notification and what was loaded by then.
class RecordingListener : public LoaderListener {
 public:
  explicit RecordingListener(const CSetupApp& app) : app_(app) {}
  void LoaderFinished(int command) override {
    commands.push_back(command);
    // Taken inside the call so that Run can compare it with the final count: a script added after
    // the notification would make the two differ.
    scriptsAtNotification = app_.m_scripts.size();
  }
  std::vector<int> commands;
  size_t scriptsAtNotification = 0;

 private:
  const CSetupApp& app_;
};

// A script of many menus for the device.
std::string LongScript(const std::string& device, const std::string& title) {
  // The 5 in the header matches the five MENU blocks written by the loop, so change both together.
  std::string text = device + "\n5\n" + title + "\n1.0\n-\n";
  for (int m = 0; m < 5; ++m) {
    text += "MENU " + std::to_string(m) + " 2 CHECK\nHTMLOPTION\nPage\np.htm\nQUIT\nbye\n";
  }
  return text + "END\n";
}

class Loader : public ::testing::Test {
 protected:
  Loader() {
    process_.programPath = distribution_.ProgramPath();
    distribution_.WriteSkin();
    distribution_.WriteConfig("[lang0]\ntext0=zero\ntext1=Demo Setup\n");
  }
  // Runs the loader with its echo and messages caught.
  std::vector<int> Run() { return Run(app_); }
  std::vector<int> Run(CSetupApp& app) {
    RecordingListener listener(app);
    StderrCapture capture;
    // Zero comes back from a failed load too; success or failure is told by the command alone.
    EXPECT_EQ(RunLoader(&app, listener), 0u);
    echo_ = capture.Finish();
    EXPECT_EQ(listener.scriptsAtNotification, app.m_scripts.size());  // the last act
    return listener.commands;
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& script : app_.m_scripts) titles.push_back(*script->menus[0].title);
    return titles;
  }

  TestDistribution distribution_;
  // The doubles are declared before the seams that refer to them. Members are destroyed in reverse
  // order, so a seam is gone before its double.
  FixedProcess process_;
  RecordingMessageBoxes boxes_;
  ScopedSeam<ProcessEnvironment> useProcess_{process_};
  ScopedSeam<MessageBoxes> useBoxes_{boxes_};
  CSetupApp app_;
  std::string echo_;
};

TEST_F(Loader, ReadsEveryPlatformsScriptsByPlatformThenFolderList) {
  distribution_.WriteScript("english", "PALM", TestDistribution::Script("PALM", "english palm"));
  distribution_.WriteScript("german", "PALM", TestDistribution::Script("PALM", "german palm"));
  distribution_.WriteScript("german", "EPOC", TestDistribution::Script("EPOC", "german epoc"));
  distribution_.WriteScript("english", "n9210", TestDistribution::Script("N9210", "english nokia"));
  distribution_.WriteScript("docs", "extras", "not a script of any platform");
  EXPECT_EQ(Run(), std::vector<int>{SPLASH_LOADED});
  EXPECT_EQ(app_.m_strExeFolder, distribution_.Folder().Path() + "\\");
  EXPECT_STREQ(app_.m_config.GetText(1), "Demo Setup");
  // The folder order is the file system's: the scripts follow the folder list.
  const std::vector<std::string>& palmFolders = app_.m_config.m_menuFolders[3];
  ASSERT_EQ(palmFolders.size(), 2u);
  // Platform order wins over the order of writing: the Palm scripts were written first and come
  // last. Their titles begin with the folder's name, so the expectation holds whichever folder is
  // listed first.
  EXPECT_EQ(Titles(),
            (std::vector<std::string>{"german epoc", "english nokia", palmFolders[0] + " palm",
                                      palmFolders[1] + " palm"}));
  EXPECT_EQ(app_.m_scripts[0]->menus[0].deviceCode, DEVICE_EPOC);
  EXPECT_EQ(app_.m_scripts[3]->menus[0].deviceCode, DEVICE_PALM);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{});
}

TEST_F(Loader, ReadsHeadersOnlyUnlessChecking) {
  distribution_.WriteScript("english", "PALM", LongScript("PALM", "Palm Classics"));
  for (uint8_t check : {0, 1}) {
    CSetupApp app;
    app.m_bCheckMode = check;
    EXPECT_EQ(Run(app), std::vector<int>{SPLASH_LOADED});
    ASSERT_EQ(app.m_scripts.size(), 1u);
    const MenuScript& script = *app.m_scripts[0];
    // The header-only read still gives menu 0, which holds the title and the device, but without
    // its options.
    EXPECT_EQ(script.menus.size(), check ? 5u : 1u);
    EXPECT_EQ(script.menus[0].options.has_value(), check == 1);
  }
}

TEST_F(Loader, StopsAtTheFirstScriptThatCannotBeRead) {
  distribution_.WriteScript("a", "EPOC", TestDistribution::Script("EPOC", "epoc"));
  // The text stands where the number of menus belongs, so this read fails after the EPOC script
  // has succeeded and before Palm's turn.
  distribution_.WriteScript("a", "N9210", "N9210\nnot a number\n");
  distribution_.WriteScript("a", "PALM", "GAMEBOY\n");
  EXPECT_EQ(Run(), std::vector<int>{SPLASH_FAILED});
  // The reader's own message, then the loader's; the Palm script is never read.
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[0].text, "Weird nr of menu's specified");
  EXPECT_EQ(boxes_.shown[1].text, "Error.\nSetup instructions not found.\nCannot run Setup.");
  EXPECT_EQ(boxes_.shown[1].style, BOX_OK);
  EXPECT_EQ(echo_.find("GAMEBOY"), std::string::npos);
  // What was read before stays, for ExitInstance to free.
  EXPECT_EQ(Titles(), std::vector<std::string>{"epoc"});
}

TEST_F(Loader, FailsQuietlyWithoutItsConfigurationOrProgramPath) {
  distribution_.WriteScript("english", "PALM", TestDistribution::Script("PALM", "palm"));
  // The damaged bitmap is enough to fail the configuration: text 1 is null below although the
  // configuration file defines it, and the valid Palm script is not loaded.
  distribution_.Folder().Write("rsc\\clogo.bmp", "not a bitmap");
  EXPECT_EQ(Run(), std::vector<int>{SPLASH_FAILED});
  EXPECT_TRUE(app_.m_scripts.empty());
  EXPECT_EQ(app_.m_config.GetText(1), nullptr);

  process_.hasPath = false;
  CSetupApp pathless;
  // A marker value: a missing program path leaves the folder as it was instead of emptying it.
  pathless.m_strExeFolder = "unchanged";
  EXPECT_EQ(Run(pathless), std::vector<int>{SPLASH_FAILED});
  EXPECT_EQ(pathless.m_strExeFolder, "unchanged");
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{});
}

TEST_F(Loader, LoadsNoScriptWhenThereIsNone) {
  // An empty distribution counts as loaded, not as failed.
  EXPECT_EQ(Run(), std::vector<int>{SPLASH_LOADED});
  EXPECT_TRUE(app_.m_scripts.empty());
  EXPECT_STREQ(app_.m_config.GetText(0), "zero");
}

}  // namespace
