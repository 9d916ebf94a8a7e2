#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/wizard_pages.h"
#include "platform/text.h"
#include "robot.h"
#include "support/distribution.h"
#include "support/package_archives.h"
#include "support/temp_folder.h"
#include "win/actions/class_keys.h"
#include "win/install/stand_ins.h"

// One whole run of setup.exe under Wine, driven by the robot through the real
// pages as a user drives them: the platform, the agreement, the language, an
// automatic menu and Back from behind it down to the restart, a check menu, a
// long list, the summary and its installs, which reach the stand-in Palm
// installer registered where the real one would be, and the registration
// page, which the machine's (stand-in) web browser opens.

namespace {

using e2e::Page;

const std::string kSetup = robot::FromUnixPath(SETUP_EXE);
const std::string kStandIn = robot::FromUnixPath(STAND_IN_EXE);
const std::string kSkin = robot::FromUnixPath(SAMPLE_SKIN_DIR) + "\\rsc\\";
constexpr DWORD kWait = e2e::kPageWait;
constexpr int kItem = IDC_FIRST_ITEM;
constexpr int kAccept = IDC_ACCEPT;
constexpr int kCheckList = IDC_CHECK_LIST;

const char* const kTexts[] = {"Cancel Setup?",
                              "Handheld Suite",
                              "I accept the agreement",
                              "Please read the following agreement.",
                              "text 4",
                              "text 5",
                              "These packages will be installed:",
                              "text 7",
                              "text 8",
                              "Would you like to register?",
                              "Open the registration page",
                              "text 11",
                              "Psion",
                              "Nokia 9210",
                              "Pocket PC",
                              "Palm",
                              "No desktop software was found.",
                              "Which handheld do you have?",
                              "Which language?",
                              "text 19",
                              "There is nothing on this CD for your handheld.",
                              "These options name the same packages:",
                              "%s could not be installed.",
                              "text 23",
                              "Reading the menus"};

// Start over leads through an automatic radio menu back to menu 0, now
// automatic too, which takes its second option: the long list. Back from there
// finds nothing but automatic menus below it and starts again.
const char kPalmScript[] =
    "PALM\n4\nHandheld Suite\nVersion 2.0\nhttp://www.example.com/register\n"
    "MENU 0 4 RADIOBUTTONS\nTOPTEXT\nWelcome to Handheld Suite.\n*\n"
    "MENUOPTION\nChoose games\n1\nMENUOPTION\nExpress\n2\nAUTOMENUOPTION\nStart over\n3\n"
    "QUIT\nLeave Setup\n"
    "MENU 1 2 CHECK\nTOPTEXT\nTick the games you want.\n*\n"
    "INSTALLOPTION\nChess\nchess\nINSTALLOPTION\nGo\ngo\n"
    "MENU 3 2 RADIOBUTTONS\nQUIT\nNever\nAUTOMENUOPTION\nAgain\n0\n"
    "MENU 2 22 CHECK games\nTOPTEXT\nMore games, in a list.\n*\n";

std::string PalmScript() {
  std::string text = kPalmScript;
  for (int i = 0; i < 22; ++i) {
    const std::string name = i == 0 ? "Backgammon" : "Game " + std::to_string(i);
    text += "INSTALLOPTION\n" + name + "\n" + (i == 0 ? "backgammon" : "game" + std::to_string(i)) +
            "\n";
  }
  return text + "END\n";
}

class WizardDistribution : public TestDistribution {
 public:
  WizardDistribution() {
    std::string ini = "[Language]\ndefaultlanguage=0\n[lang0]\n";
    for (size_t n = 0; n < sizeof kTexts / sizeof kTexts[0]; ++n)
      ini += "text" + std::to_string(n) + "=" + kTexts[n] + "\n";
    WriteConfig(ini + "file0=licence.txt\n[Colours]\ncaptionR=0\ncaptionG=70\ncaptionB=140\n");
    Folder().Write("rsc\\licence.txt", "Use these programs on one handheld.\nNo warranty.\n");
    for (const char* name : kSkinFiles) {
      ready_ &= CopyFileA((kSkin + name).c_str(),
                          Folder().Join(std::string("rsc\\") + name).c_str(), FALSE) != FALSE;
    }
    WriteScript("english", "PALM", PalmScript());
    WriteScript("deutsch", "PALM",
                "PALM\n1\nHandheld Paket\n2.0\n-\nMENU 0 1 CHECK\nQUIT\nEnde\nEND\n");
    WriteScript("psion", "EPOC", "EPOC\n1\nPsion Suite\n2.0\n-\nMENU 0 1 CHECK\nQUIT\nq\nEND\n");
    // Chess comes as an archive, Backgammon as the plain files of a Palm folder.
    WritePackageArchive(Folder(), "english\\PALM\\chess.APK",
                        {apk_fixture::File("palm\\Chess.prc", "CHESS PRC"),
                         apk_fixture::File("palm\\Openings.pdb", "e4 e5"),
                         apk_fixture::File("readme.txt", "not for the handheld")},
                        true);
    Folder().Write("english\\games\\backgammon\\Backgammon.prc", "BACKGAMMON");
    ready_ &= CopyFileA(kSetup.c_str(), ProgramPath().c_str(), FALSE) != FALSE;
    ready_ &= CopyFileA(kStandIn.c_str(), Browser().c_str(), FALSE) != FALSE;
  }
  bool Ready() const { return ready_; }
  std::string Browser() const { return Folder().Join("browser.exe"); }

 private:
  bool ready_ = true;
};

// The pages in turn; every page has the caption of the distribution.
class WizardRun {
 public:
  explicit WizardRun(robot::Robot& bot) : run_(bot) {}
  Page Next() {
    Page page = run_.Next();
    if (page.Window()) {
      EXPECT_EQ(page.Title(), "Handheld Suite");
    }
    return page;
  }

 private:
  e2e::WizardRun run_;
};

void Save(const Page& page, int number, const char* name) { page.Save("wizard", number, name); }

TEST(Wizard, AWholeRunThroughTheRealPages) {
  WizardDistribution distribution;
  ASSERT_TRUE(distribution.Ready());
  const std::string browser = distribution.Browser();
  SavedClassKey http("http");
  ASSERT_TRUE(SetClassValue("http", "URL Protocol", ""));
  ASSERT_TRUE(SetClassValue("http\\shell\\open\\command", nullptr, "\"" + browser + "\" \"%1\""));
  // The desktop installers are found as on a user's machine (no "-all").
  TempFolder machine;
  RegisteredStandIns standIns(machine, robot::FromUnixPath(PALM_STAND_IN),
                              robot::FromUnixPath(SIS_STAND_IN),
                              robot::FromUnixPath(CEAPPMGR_STAND_IN));
  ASSERT_TRUE(standIns.Ready());
  const std::string temp = machine.MakeSubfolder("Local Settings\\Temp");
  const std::string installs = machine.Join("installs.txt");
  ScopedVariables variables;
  variables.Set("TMP", temp.c_str());
  variables.Set("SETUP_STAND_IN_RECORD", installs.c_str());
  variables.Set("SETUP_STAND_IN_MODE", nullptr);
  variables.Set("SETUP_STAND_IN_TIMEOUT", "20000");

  robot::Robot bot;
  ASSERT_NE(bot.Start(distribution.ProgramPath(), "", distribution.Folder().Path()), 0u);
  WizardRun run(bot);
  const int back = 7;

  // Two platforms have scripts: the page offers them in platform order.
  Page platform = run.Next();
  ASSERT_NE(platform.Window(), nullptr);
  Save(platform, 1, "platform");
  EXPECT_EQ(platform.Items(), (std::vector<std::string>{"Psion", "Palm"}));
  EXPECT_EQ(robot::CheckState(platform.Control(kItem)), BST_CHECKED);
  EXPECT_FALSE(platform.Shows(back));
  platform.Choose("Palm");
  platform.Next();

  // The general agreement: Next only once it is accepted.
  Page agreement = run.Next();
  ASSERT_NE(agreement.Window(), nullptr);
  Save(agreement, 2, "agreement");
  EXPECT_EQ(robot::TextOf(agreement.Control(kItem)),
            "Use these programs on one handheld.\r\nNo warranty.\r\n");
  EXPECT_EQ(robot::TextOf(agreement.Control(kAccept)), "I accept the agreement");
  EXPECT_FALSE(agreement.Shows(IDOK));
  agreement.Click(kAccept);
  agreement.Next();

  // Palm has two menu folders: the language page offers their titles.
  Page language = run.Next();
  ASSERT_NE(language.Window(), nullptr);
  Save(language, 3, "language");
  std::vector<std::string> titles = language.Items();
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_TRUE((titles == std::vector<std::string>{"Handheld Suite", "Handheld Paket"}) ||
              (titles == std::vector<std::string>{"Handheld Paket", "Handheld Suite"}));
  language.Choose("Handheld Suite");
  language.Next();

  const std::vector<std::string> mainItems = {"Choose games", "Express", "Start over",
                                              "Leave Setup"};
  Page first = run.Next();
  ASSERT_NE(first.Window(), nullptr);
  Save(first, 4, "first_menu");
  EXPECT_EQ(first.Items(), mainItems);
  EXPECT_FALSE(first.Shows(back));
  first.Choose("Start over");
  first.Next();

  // Two automatic menus later: the long list, and Back from it starts again.
  Page list = run.Next();
  ASSERT_NE(list.Window(), nullptr);
  Save(list, 5, "list_after_automatic_menus");
  ASSERT_NE(list.Control(kCheckList), nullptr);
  EXPECT_EQ(SendMessageA(list.Control(kCheckList), LVM_GETITEMCOUNT, 0, 0), 22);
  EXPECT_TRUE(list.Shows(back));
  list.Click(back);

  // Read again from its file: menu 0 is a page once more, with nothing chosen.
  Page again = run.Next();
  ASSERT_NE(again.Window(), nullptr);
  Save(again, 6, "first_menu_after_restart");
  EXPECT_EQ(again.Items(), mainItems);
  EXPECT_EQ(robot::CheckState(again.Control(kItem)), BST_CHECKED);
  again.Choose("Choose games");
  again.Next();

  Page games = run.Next();
  ASSERT_NE(games.Window(), nullptr);
  EXPECT_EQ(games.Items(), (std::vector<std::string>{"Chess", "Go"}));
  EXPECT_FALSE(games.Shows(IDOK));  // nothing ticked yet
  games.Click(kItem);
  Save(games, 7, "check_menu");
  games.Next();

  Page summary = run.Next();
  ASSERT_NE(summary.Window(), nullptr);
  Save(summary, 8, "summary");
  EXPECT_EQ(robot::TextOf(summary.Control(kItem)), "Chess");
  EXPECT_TRUE(summary.Shows(back));
  summary.Next();

  // Installed: back at the first menu.
  Page afterInstall = run.Next();
  ASSERT_NE(afterInstall.Window(), nullptr);
  EXPECT_FALSE(afterInstall.Shows(back));
  afterInstall.Choose("Express");
  afterInstall.Next();

  Page express = run.Next();
  ASSERT_NE(express.Window(), nullptr);
  ASSERT_NE(express.Control(kCheckList), nullptr);
  Save(express, 9, "check_list");
  express.Next();  // its first row is chosen as it opens

  Page listSummary = run.Next();
  ASSERT_NE(listSummary.Window(), nullptr);
  EXPECT_EQ(robot::TextOf(listSummary.Control(kItem)), "Backgammon");
  listSummary.Next();

  Page last = run.Next();
  ASSERT_NE(last.Window(), nullptr);
  last.Choose("Leave Setup");
  last.Next();

  Page registration = run.Next();
  ASSERT_NE(registration.Window(), nullptr);
  Save(registration, 10, "registration");
  EXPECT_EQ(registration.Items(), std::vector<std::string>{"Open the registration page"});
  EXPECT_EQ(robot::CheckState(registration.Control(kItem)), BST_CHECKED);
  EXPECT_FALSE(registration.Shows(back));
  registration.Next();

  DWORD exitCode = 1;
  ASSERT_TRUE(bot.WaitForExit(kWait, &exitCode));
  EXPECT_EQ(exitCode, 0u);

  // Each install reached the Palm installer with its package's files: the
  // archive's Palm folder unpacked under %TMP%, which is gone again, and the
  // plain folder as it is on the distribution.
  const std::string folder = distribution.Folder().Path();
  const std::vector<StandInRecord> records = ReadStandInRecords(installs);
  ASSERT_EQ(records.size(), 2u) << ReadWholeFile(installs);
  EXPECT_TRUE(EqualsNoCase(records[0]["program"].c_str(), standIns.Palm().c_str()))
      << records[0]["program"];
  std::vector<std::string> chess = records[0].All("file");
  std::sort(chess.begin(), chess.end());
  EXPECT_EQ(chess, (std::vector<std::string>{temp + "\\chess\\palm\\Chess.prc|9",
                                             temp + "\\chess\\palm\\Openings.pdb|5"}));
  EXPECT_EQ(records[1].All("file"),
            std::vector<std::string>{folder + "\\english\\games\\backgammon\\Backgammon.prc|10"});
  for (const StandInRecord& record : records)
    EXPECT_EQ(record.All("missing"), std::vector<std::string>{});
  EXPECT_EQ(FolderNames(temp), std::vector<std::string>{});
  const std::string record = e2e::TextWhenWritten(browser + ".record");
  EXPECT_NE(record.find("parameters=\"http://www.example.com/register\""), std::string::npos)
      << record;
}

}  // namespace
