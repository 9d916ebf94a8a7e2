#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "robot.h"
#include "support/distribution.h"
#include "support/temp_folder.h"
#include "win/actions/class_keys.h"

// One whole run of the wizard under Wine, driven by the robot through the real
// pages as a user drives them: the platform, the agreement, the language, an
// automatic menu and Back from behind it down to the restart, a check menu, a
// long list, the summary and its installs, and the registration page, which
// the machine's (stand-in) web browser opens.

namespace {

const std::string kProbe = robot::FromUnixPath(WIZARD_PROBE_EXE);
const std::string kStandIn = robot::FromUnixPath(STAND_IN_EXE);
const std::string kSkin = robot::FromUnixPath(SAMPLE_SKIN_DIR) + "\\rsc\\";
constexpr DWORD kWait = 15000;
constexpr int kItem = 2258;  // option and item controls are kItem + i
constexpr int kAccept = 2259;
constexpr int kCheckList = 2279;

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
    ready_ &= CopyFileA(kProbe.c_str(), ProgramPath().c_str(), FALSE) != FALSE;
    ready_ &= CopyFileA(kStandIn.c_str(), Browser().c_str(), FALSE) != FALSE;
  }
  bool Ready() const { return ready_; }
  std::string Browser() const { return Folder().Join("browser.exe"); }

 private:
  bool ready_ = true;
};

// A page of the run: one of the program's skinned dialogs.
class Page {
 public:
  explicit Page(HWND window) : window_(window) {}
  HWND Window() const { return window_; }
  HWND Control(int id) const { return robot::ChildById(window_, id); }
  bool Shows(int id) const { return robot::IsShown(Control(id)); }
  // The texts of the item or option buttons, in order.
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (int i = 0;; ++i) {
      HWND item = Control(kItem + i);
      if (!item || robot::ClassOf(item) != "Button") break;
      items.push_back(robot::TextOf(item));
    }
    return items;
  }
  void Click(int id) const { robot::PostClick(Control(id)); }
  void Choose(const std::string& item) const {
    const std::vector<std::string> items = Items();
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i] == item) {
        Click(kItem + static_cast<int>(i));
        robot::WaitUntil([&] { return robot::CheckState(Control(kItem + static_cast<int>(i))); },
                         kWait);
        return;
      }
    }
    ADD_FAILURE() << "no item " << item;
  }
  // Next, once the page shows it.
  void Next() const {
    EXPECT_TRUE(robot::WaitUntil([&] { return Shows(IDOK); }, kWait)) << "Next is not shown";
    Click(IDOK);
  }
  void Save(int number, const char* name) const {
    char file[64];
    std::snprintf(file, sizeof file, "/wizard_%02d_%s.bmp", number, name);
    robot::CaptureWindow(window_).Save(std::string(SCREENSHOT_DIR) + file);
  }

 private:
  HWND window_;
};

class WizardRun {
 public:
  explicit WizardRun(robot::Robot& bot) : bot_(bot) {}
  // The next page, once the one before has gone and the new one has painted.
  Page Next() {
    if (last_) robot::WaitUntilGone(last_, kWait);
    HWND found = nullptr;
    robot::WaitUntil(
        [&] {
          robot::WindowQuery query;
          query.className = "#32770";
          query.title = "Handheld Suite";
          query.process = bot_.Process();
          for (HWND window : robot::FindWindows(query)) {
            // A page has its Back button (shown or not); a message box has a text.
            if (robot::ChildById(window, IDC_BACK_ID) && !robot::ChildById(window, 0xFFFF)) {
              found = window;
              return true;
            }
          }
          return false;
        },
        kWait);
    last_ = found;
    if (found) Sleep(300);  // painted, for the screenshot
    return Page(found);
  }

 private:
  static constexpr int IDC_BACK_ID = 7;
  robot::Robot& bot_;
  HWND last_ = nullptr;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(Wizard, AWholeRunThroughTheRealPages) {
  WizardDistribution distribution;
  ASSERT_TRUE(distribution.Ready());
  const std::string browser = distribution.Browser();
  SavedClassKey http("http");
  ASSERT_TRUE(SetClassValue("http", "URL Protocol", ""));
  ASSERT_TRUE(SetClassValue("http\\shell\\open\\command", nullptr, "\"" + browser + "\" \"%1\""));

  robot::Robot bot;
  ASSERT_NE(bot.Start(distribution.ProgramPath(), "-all", distribution.Folder().Path()), 0u);
  WizardRun run(bot);
  const int back = 7;

  // Two platforms have scripts: the page offers them in platform order.
  Page platform = run.Next();
  ASSERT_NE(platform.Window(), nullptr);
  platform.Save(1, "platform");
  EXPECT_EQ(platform.Items(), (std::vector<std::string>{"Psion", "Palm"}));
  EXPECT_EQ(robot::CheckState(platform.Control(kItem)), BST_CHECKED);
  EXPECT_FALSE(platform.Shows(back));
  platform.Choose("Palm");
  platform.Next();

  // The general agreement: Next only once it is accepted.
  Page agreement = run.Next();
  ASSERT_NE(agreement.Window(), nullptr);
  agreement.Save(2, "agreement");
  EXPECT_EQ(robot::TextOf(agreement.Control(kItem)),
            "Use these programs on one handheld.\r\nNo warranty.\r\n");
  EXPECT_EQ(robot::TextOf(agreement.Control(kAccept)), "I accept the agreement");
  EXPECT_FALSE(agreement.Shows(IDOK));
  agreement.Click(kAccept);
  agreement.Next();

  // Palm has two menu folders: the language page offers their titles.
  Page language = run.Next();
  ASSERT_NE(language.Window(), nullptr);
  language.Save(3, "language");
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
  first.Save(4, "first_menu");
  EXPECT_EQ(first.Items(), mainItems);
  EXPECT_FALSE(first.Shows(back));
  first.Choose("Start over");
  first.Next();

  // Two automatic menus later: the long list, and Back from it starts again.
  Page list = run.Next();
  ASSERT_NE(list.Window(), nullptr);
  list.Save(5, "list_after_automatic_menus");
  ASSERT_NE(list.Control(kCheckList), nullptr);
  EXPECT_EQ(SendMessageA(list.Control(kCheckList), LVM_GETITEMCOUNT, 0, 0), 22);
  EXPECT_TRUE(list.Shows(back));
  list.Click(back);

  // Read again from its file: menu 0 is a page once more, with nothing chosen.
  Page again = run.Next();
  ASSERT_NE(again.Window(), nullptr);
  again.Save(6, "first_menu_after_restart");
  EXPECT_EQ(again.Items(), mainItems);
  EXPECT_EQ(robot::CheckState(again.Control(kItem)), BST_CHECKED);
  again.Choose("Choose games");
  again.Next();

  Page games = run.Next();
  ASSERT_NE(games.Window(), nullptr);
  EXPECT_EQ(games.Items(), (std::vector<std::string>{"Chess", "Go"}));
  EXPECT_FALSE(games.Shows(IDOK));  // nothing ticked yet
  games.Click(kItem);
  games.Save(7, "check_menu");
  games.Next();

  Page summary = run.Next();
  ASSERT_NE(summary.Window(), nullptr);
  summary.Save(8, "summary");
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
  express.Save(9, "check_list");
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
  registration.Save(10, "registration");
  EXPECT_EQ(registration.Items(), std::vector<std::string>{"Open the registration page"});
  EXPECT_EQ(robot::CheckState(registration.Control(kItem)), BST_CHECKED);
  EXPECT_FALSE(registration.Shows(back));
  registration.Next();

  DWORD exitCode = 1;
  ASSERT_TRUE(bot.WaitForExit(kWait, &exitCode));
  EXPECT_EQ(exitCode, 0u);

  const std::string folder = distribution.Folder().Path();
  EXPECT_EQ(Lines(ReadWholeFile(distribution.Folder().Join("installs.txt"))),
            (std::vector<std::string>{"PALM " + folder + "\\english\\PALM\\chess",
                                      "PALM " + folder + "\\english\\games\\backgammon"}));
  std::string record;
  robot::WaitUntil(
      [&] {
        record = ReadWholeFile(browser + ".record");
        return !record.empty();
      },
      kWait);
  EXPECT_NE(record.find("parameters=\"http://www.example.com/register\""), std::string::npos)
      << record;
}

}  // namespace
