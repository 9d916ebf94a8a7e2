/*
 * Checks the application object on its own: the settings it takes from the system at start-up, the
 * configuration and rectangle it lends to the rest of the program, and its handling of the loaded
 * scripts. The script tests follow the order of a real run: header-only scripts are loaded,
 * SelectPlatform drops those of other platforms, KeepChosenScript reads the chosen one again in
 * full, and ExitInstance empties the list. System access goes through seams, which each test sets
 * up for as long as it needs them.
 */
#include "app/setup_app.h"

#include <gtest/gtest.h>

#include "menu/menu_parser.h"
#include "platform/file_system.h"
#include "support/distribution.h"
#include "support/parse_outcome.h"
#include "ui/wizard_place.h"

namespace {

TEST(CSetupApp, FindsTheFlagsAnywhereInTheCommandLineInTheirOwnCase) {
  // The flags are found by plain, case-sensitive text search, not by splitting the line into
  // arguments. So "--allow" contains "-all", a folder named "my-all-in-one" switches it on as
  // well, and "/x-checked" contains "-check".
  struct Case {
    const char* line;
    uint8_t all;
    uint8_t check;
  } cases[] = {
      {"C:\\cd\\setup.exe", 0, 0},
      {"C:\\cd\\setup.exe -all", 1, 0},
      {"C:\\cd\\setup.exe -check", 0, 1},
      {"\"C:\\cd\\setup.exe\" -check -all", 1, 1},
      {"C:\\cd\\setup.exe -ALL -CHECK", 0, 0},
      {"C:\\cd\\setup.exe --allow", 1, 0},
      {"C:\\my-all-in-one\\setup.exe", 1, 0},
      {"C:\\cd\\setup.exe /x-checked", 0, 1},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    CSetupApp app;
    app.ReadCommandLine(c.line);
    EXPECT_EQ(app.m_config.m_bAllPlatforms, c.all) << c.line;
    EXPECT_EQ(app.m_bCheckMode, c.check) << c.line;
  }
}

TEST(CSetupApp, CentresTheWizardOnTheScreen) {
  // The wizard is 600 by 420, and left and top are half of what remains of the screen. For 1024 by
  // 768 that gives 424 / 2 = 212 and 348 / 2 = 174, hence 812 and 594 for right and bottom. On a
  // smaller screen the size is kept and the corner goes negative: (1 - 600) / 2 is -299.
  struct Case {
    int width, height;
    Rect expected;
  } cases[] = {
      {1024, 768, {212, 174, 812, 594}}, {800, 600, {100, 90, 700, 510}},
      {600, 420, {0, 0, 600, 420}},      {599, 419, {0, 0, 600, 420}},  // -1 / 2 truncates to 0
      {598, 418, {-1, -1, 599, 419}},    {1, 1, {-299, -209, 301, 211}},
  };
  for (const Case& c : cases) {
    const Rect rect = CSetupApp::ComputeWizardRect(ScreenSize{c.width, c.height});
    EXPECT_EQ(rect, c.expected) << c.width << " x " << c.height;
  }
}

TEST(CSetupApp, InitInstanceTakesFolderFlagsAndRectangleFromTheSystem) {
  FixedProcess process;
  process.programPath = "D:\\dist\\english\\setup.exe";
  process.commandLine = "D:\\dist\\english\\setup.exe -check";
  FixedScreen screen;
  screen.size = {800, 600};
  ScopedSeam<ProcessEnvironment> useProcess(process);
  ScopedSeam<Screen> useScreen(screen);
  StartUpStandIns standIns;

  CSetupApp app;
  // False is the expected result even though start-up went through; the fields checked below are
  // filled in all the same.
  EXPECT_FALSE(app.InitInstance());
  // The folder keeps its closing backslash, because paths are made by appending to it directly.
  EXPECT_EQ(app.m_strExeFolder, "D:\\dist\\english\\");
  EXPECT_EQ(app.m_bCheckMode, 1);
  EXPECT_EQ(app.m_config.m_bAllPlatforms, 0);
  EXPECT_EQ(app.m_rcWizard, (Rect{100, 90, 700, 510}));
  EXPECT_EQ(app.ExitInstance(), 0);

  // Without the program's path the folder stays empty; the loader reports it.
  process.hasPath = false;
  CSetupApp pathless;
  pathless.InitInstance();
  EXPECT_EQ(pathless.m_strExeFolder, "");
}

TEST(CSetupApp, LendsItsConfigurationAndTheWizardsPlaceForTheRun) {
  {
    // The inner block ends the application's life before the last two checks. After that TheConfig
    // can still be called but has no texts, and the place is null, so no pointer to the destroyed
    // rectangle remains.
    CSetupApp app;
    app.m_config.m_texts = {"zero", "one"};
    EXPECT_STREQ(TheConfig().GetText(1), "one");
    EXPECT_EQ(TheWizardPlace(), &app.m_rcWizard);
  }
  EXPECT_EQ(TheConfig().GetText(1), nullptr);
  EXPECT_EQ(TheWizardPlace(), nullptr);
}

// The program's folder is one value, the application's: every path of the
// configuration follows it, whatever the program file's own place, so that a
// tool can point the same code at any distribution folder.
TEST(CSetupApp, EveryPathOfTheConfigurationStartsAtTheApplicationsFolder) {
  // The two folders differ in text, platform and script folder, so each check below can tell which
  // one was read.
  TestDistribution elsewhere;  // where the program file "is"
  elsewhere.WriteSkin();
  elsewhere.WriteConfig("[lang0]\ntext0=from the program file's folder\n");
  elsewhere.WriteScript("english", "EPOC", TestDistribution::Script("EPOC", "elsewhere"));
  TestDistribution chosen;
  chosen.WriteSkin();
  chosen.WriteConfig("[lang0]\ntext0=from the chosen folder\n[Colours]\nsplashR=7\n");
  chosen.WriteScript("german", "PALM", TestDistribution::Script("PALM", "chosen"));
  FixedProcess process;
  process.programPath = elsewhere.ProgramPath();
  ScopedSeam<ProcessEnvironment> useProcess(process);

  CSetupApp app;
  // Set directly, without InitInstance, to something other than the folder of the program path
  // that the process reports.
  app.m_strExeFolder = chosen.Folder().Path() + "\\";
  ASSERT_TRUE(app.m_config.Load());
  EXPECT_STREQ(app.m_config.GetText(0), "from the chosen folder");
  // Red is the lowest byte of the colour and the two parts not given count as 0, so splashR=7
  // alone makes 7.
  EXPECT_EQ(app.m_config.GetSplashColour(), 7u);
  ASSERT_TRUE(app.m_config.FindMenuFolders());
  // Index 0 is EPOC. The other distribution has an EPOC script, which would turn up here if the
  // search followed the program file.
  EXPECT_TRUE(app.m_config.m_menuFolders[0].empty());
  EXPECT_EQ(app.m_config.m_menuFolders[3], (std::vector<std::string>{"german"}));
  std::string path;
  app.m_config.GetBitmapPath(SKIN_DBG, path);
  EXPECT_EQ(path, chosen.Folder().Join("rsc\\dbg.bmp"));

  // Set again later (as the loader does), the folder is the new one at once.
  app.m_strExeFolder = "E:\\other\\";
  // No second Load is needed: the path is built from the folder at the time of the call.
  app.m_config.GetViewerPath(path);
  EXPECT_EQ(path, "E:\\other\\rsc\\pagelook.exe");
}

// Header-only scripts of the given platforms, in order, as the loader leaves them.
class AppWithScripts : public ::testing::Test {
 protected:
  // Appends to m_scripts, so a test that loads twice must empty the list in between. The title is
  // made from the folder's name, which lets Titles tell scripts of one platform apart.
  void Load(const std::vector<std::pair<std::string, std::string>>& scripts) {
    ScopedSeam<MessageBoxes> useBoxes(boxes_);
    StderrCapture quiet;
    for (const auto& folderAndDevice : scripts) {
      const std::string& device = folderAndDevice.second;
      const std::string path = folder_.Write(folderAndDevice.first + "\\" + device + ".mnu",
                                             device + "\n2\n" + folderAndDevice.first +
                                                 " title\n1.0\n-\n"
                                                 "MENU 0 1\nQUIT\nbye\nMENU 1 1\nQUIT\nbye\nEND\n");
      std::unique_ptr<MenuScript> script;
      // A failed ASSERT leaves this helper but not the test that called it, which then goes on
      // with fewer scripts.
      ASSERT_EQ(ParseMenuScript(path, script, true, false), PARSE_OK);
      app_.m_scripts.push_back(std::move(script));
    }
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& script : app_.m_scripts) titles.push_back(*script->menus[0].title);
    return titles;
  }

  TempFolder folder_;
  RecordingMessageBoxes boxes_;
  CSetupApp app_;
};

TEST_F(AppWithScripts, SelectPlatformKeepsOnlyThatPlatformsScriptsInOrder) {
  Load({{"a", "EPOC"}, {"b", "PALM"}, {"c", "EPOC"}, {"d", "POCKETPC"}, {"e", "PALM"}});
  int32_t deviceCode = 0;
  app_.SelectPlatform(3, deviceCode);
  EXPECT_EQ(deviceCode, DEVICE_PALM);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"b title", "e title"}));
  // The second call works on what the first one left, two Palm scripts, so nothing remains. The
  // device code is set even when no script matches.
  app_.SelectPlatform(1, deviceCode);
  EXPECT_EQ(deviceCode, DEVICE_N9210);
  EXPECT_TRUE(app_.m_scripts.empty());
}

// Windows hands back the whole exit code, while POSIX systems keep its low 8 bits, so that -1
// arrives as 255.
bool ExitedWithMinusOne(int status) {
#ifdef _WIN32
  return status == -1;
#else
  return ::testing::ExitedWithCode(255)(status);
#endif
}

TEST_F(AppWithScripts, SelectPlatformEndsTheProcessForAnUnknownPlatform) {
  RecordingMessageBoxes boxes;
  // Platforms run from 0 to 3; these are the nearest values outside.
  for (int platform : {-1, 4}) {
    // No process seam is set here, so the exit is real and happens in the child process of the
    // death test. Should SelectPlatform return, the exit with 0 would fail the check.
    EXPECT_EXIT(
        {
          ScopedSeam<MessageBoxes> useBoxes(boxes);
          int32_t deviceCode = 0;
          app_.SelectPlatform(platform, deviceCode);
          std::exit(0);  // not reached
        },
        ExitedWithMinusOne, "")
        << platform;
  }
}

// What the user sees first, and what the process is told: the box, then the
// end with -1; the scripts and the device code are left as they were.
TEST_F(AppWithScripts, SelectPlatformShowsItsErrorBoxBeforeTheProcessEnds) {
  Load({{"a", "EPOC"}, {"b", "PALM"}});
  for (int platform : {-1, 4, 1000}) {
    // This double records the exit code and lets SelectPlatform return, which makes it possible to
    // look at what the call left behind.
    FixedProcess process;
    process.programPath = "D:\\dist\\setup.exe";
    RecordingMessageBoxes boxes;
    ScopedSeam<ProcessEnvironment> useProcess(process);
    ScopedSeam<MessageBoxes> useBoxes(boxes);
    // An arbitrary value that must survive the call.
    int32_t deviceCode = 77;
    app_.SelectPlatform(platform, deviceCode);
    ASSERT_EQ(boxes.shown.size(), 1u) << platform;
    EXPECT_EQ(boxes.shown[0].text, "Error.\n\nCannot run Setup.");
    EXPECT_EQ(boxes.shown[0].caption, "setup");  // the standard box's
    EXPECT_EQ(boxes.shown[0].style, BOX_OK);
    EXPECT_EQ(process.exitCodes, std::vector<int>{-1}) << platform;
    EXPECT_EQ(deviceCode, 77);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"a title", "b title"}));
  }
}

// The chosen script changed on the disk between the two reads: the reader's
// own message, its result, and one slot left for ExitInstance.
TEST_F(AppWithScripts, KeepChosenScriptGivesTheReadersResultWhenTheScriptCannotBeReadAgain) {
  // The first two cases fail on the file itself and on its header: the device named inside must
  // still be the expected one, whatever the file is called. The third has a sound header and fails
  // at the bad keyword in a menu, a part that the header-only read passes over.
  struct Case {
    const char* name;
    const char* content;  // null: the file is gone
    const char* message;
    int32_t result;
  } cases[] = {
      {"the script is gone", nullptr, "Could not read menu file", PARSE_ERR_FILE},
      {"the script is another platform's now", "EPOC\n2\nother\n1.0\n-\nMENU 0 1\nQUIT\nq\nEND\n",
       "Wrong device name specified", PARSE_ERR_HEADER},
      {"a menu is broken now", "PALM\n2\ngerman title\n1.0\n-\nMENU 0 1\nBOGUS\nEND\n",
       "Unknown menu keyword", PARSE_ERR_KEYWORD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Writes both files anew in each round, which undoes the damage of the round before. The
    // German script has index 1, the one chosen below.
    Load({{"english", "PALM"}, {"german", "PALM"}});
    if (c.content) {
      folder_.Write("german\\PALM.mnu", c.content);
    } else {
      ASSERT_TRUE(RemoveFile(folder_.Join("german\\PALM.mnu")));
    }
    RecordingMessageBoxes boxes;
    RecordingProgressWindows progress;
    ScopedSeam<MessageBoxes> useBoxes(boxes);
    ScopedSeam<ProgressWindows> useProgress(progress);
    StderrCapture quiet;
    EXPECT_EQ(app_.KeepChosenScript(1), c.result);
    quiet.Finish();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(app_.m_scripts.size(), 1u);
    EXPECT_EQ(app_.ExitInstance(), 0);
    // The list must be empty before the next round, since Load would add to it.
    EXPECT_TRUE(app_.m_scripts.empty());
    // The caption is a global that outlives the application and would otherwise carry over into
    // other tests.
    g_strProgressCaption.clear();
  }
}

TEST_F(AppWithScripts, KeepChosenScriptReadsTheChosenOneInFull) {
  // The middle one of three is chosen, so scripts on both sides of it have to go.
  Load({{"english", "PALM"}, {"german", "PALM"}, {"french", "PALM"}});
  RecordingProgressWindows progress;
  {
    ScopedSeam<MessageBoxes> useBoxes(boxes_);
    ScopedSeam<ProgressWindows> useProgress(progress);
    StderrCapture quiet;
    EXPECT_EQ(app_.KeepChosenScript(1), PARSE_OK);
  }
  ASSERT_EQ(app_.m_scripts.size(), 1u);
  const MenuScript& kept = *app_.m_scripts[0];
  ASSERT_EQ(kept.menus.size(), 2u);
  EXPECT_EQ(*kept.menus[0].title, "german title");
  // Options in the second menu prove the full read, as the header-only read had left them out.
  EXPECT_TRUE(kept.menus[1].options.has_value());
  EXPECT_EQ(progress.lastTitle, "german title Setup");
  EXPECT_EQ(g_strProgressCaption, "german title Setup");
  g_strProgressCaption.clear();
}

TEST_F(AppWithScripts, ExitInstanceFreesEveryScript) {
  Load({{"english", "PALM"}, {"german", "EPOC"}});
  EXPECT_EQ(app_.ExitInstance(), 0);
  EXPECT_TRUE(app_.m_scripts.empty());
}

}  // namespace
