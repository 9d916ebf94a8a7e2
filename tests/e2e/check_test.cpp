/*
 * Runs setup.exe with -check -all as a real process and examines the report.txt it leaves. Each
 * test builds a CheckDistribution, starts the program with a separate TempFolder as its current
 * folder, waits for the exit and then reads the files. The cases are a report written over an
 * older one, a report that cannot be created, and a run cancelled from its progress window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "robot.h"
#include "support/distribution.h"
#include "support/find_names.h"

// setup.exe -check under Wine: the report goes into the current folder, which
// here is a folder of its own beside the distribution.

namespace {

const std::string kSetup = robot::FromUnixPath(SETUP_EXE);
constexpr DWORD kWait = 15000;

// Its single option names gone.htm, which the distribution does not hold, so the check has exactly
// one file to miss.
const std::string kOneMenu =
    "PALM\n1\nDemo\n1.0\n-\nMENU 0 1 CHECKBOXES\nHTMLOPTION\nPage\ngone.htm\nEND\n";

class CheckDistribution : public TestDistribution {
 public:
  explicit CheckDistribution(const std::string& script = kOneMenu) {
    WriteSkin();
    WriteConfig("[lang0]\ntext0=zero\ntext1=Demo Setup\n");
    WriteScript("english", "PALM", script);
    Folder().Write("english\\PALM\\p.htm", "");
    Folder().MakeSubfolder("english\\PALM");
    // ASSERT macros cannot be used in a constructor, so the outcome is kept for the test to assert
    // through Ready().
    copied_ = CopyFileA(kSetup.c_str(), ProgramPath().c_str(), FALSE) != FALSE;
  }
  bool Ready() const { return copied_; }

 private:
  bool copied_ = false;
};

TEST(CheckMode, WritesTheReportIntoTheCurrentFolder) {
  CheckDistribution distribution;
  ASSERT_TRUE(distribution.Ready());
  TempFolder work;
  // An older, longer report: if the program overwrote the file without cutting it, some of these
  // dashes would remain at the end.
  work.Write("report.txt", std::string(1000, '-'));
  robot::Robot bot;
  ASSERT_NE(bot.Start(distribution.ProgramPath(), "-check -all", work.Path()), 0u);
  DWORD exitCode = 1;
  ASSERT_TRUE(bot.WaitForExit(kWait, &exitCode));
  EXPECT_EQ(exitCode, 0u);
  const std::string folder = distribution.Folder().Path();
  EXPECT_EQ(ReadWholeFile(work.Join("report.txt")),
            "Checking menu " + folder + "\\english\\PALM.mnu:0...\r\nFile " + folder +
                "\\english\\PALM\\gone.htm not found.\r\n");
  // The distribution's own folder must get no report, which tells the current folder from the
  // program's folder.
  EXPECT_EQ(FindNames(distribution.Folder().Join("report.txt")), std::vector<std::string>{});
}

TEST(CheckMode, AReportThatCannotBeCreatedIsSaidAndNothingIsWritten) {
  CheckDistribution distribution;
  ASSERT_TRUE(distribution.Ready());
  TempFolder work;
  // A folder that already has the name report.txt makes creating a file of that name fail.
  work.MakeSubfolder("report.txt");
  robot::Robot bot;
  ASSERT_NE(bot.Start(distribution.ProgramPath(), "-check -all", work.Path()), 0u);
  EXPECT_EQ(bot.AnswerMessageBox("setup", IDOK, kWait), "Error.\nCannot create report.txt.");
  DWORD exitCode = 1;
  ASSERT_TRUE(bot.WaitForExit(kWait, &exitCode));
  // The failure shows in the message alone; the exit code is 0 as after a good run.
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(FindNames(work.Join("*")), (std::vector<std::string>{".", "..", "report.txt"}));
  EXPECT_EQ(FindNames(work.Join("report.txt\\*")), (std::vector<std::string>{".", ".."}));
}

// Long enough to be cancelled under Wine: every option names a page that is
// there, so the report holds only the menus' lines.
std::string LongScript(int menus, int options) {
  std::string text = "PALM\n" + std::to_string(menus) + "\nDemo\n1.0\n-\n";
  for (int m = 0; m < menus; ++m) {
    text += "MENU " + std::to_string(m) + " " + std::to_string(options) + " CHECKBOXES\n";
    for (int i = 0; i < options; ++i) text += "HTMLOPTION\nPage\np.htm\n";
  }
  return text + "END\n";
}

TEST(CheckMode, CancelInTheProgressWindowEndsTheReportWithTheLinesWritten) {
  constexpr int kMenus = 150;
  // 150 menus of 200 options make 30000 options to check, to keep the run going until the click.
  CheckDistribution distribution(LongScript(kMenus, 200));
  ASSERT_TRUE(distribution.Ready());
  TempFolder work;
  robot::Robot bot;
  ASSERT_NE(bot.Start(distribution.ProgramPath(), "-check -all", work.Path()), 0u);
  robot::WindowQuery query;
  query.className = "#32770";
  query.title = "Setup 1.60";
  HWND progress = bot.WaitForWindow(query, kWait);
  ASSERT_NE(progress, nullptr);
  HWND cancel = robot::ChildById(progress, IDCANCEL);
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(robot::IsShown(cancel));
  // A search from position 0 can match only at the very start, so 0 means that the text begins
  // with these words.
  EXPECT_EQ(robot::TextOf(robot::ChildById(progress, 1004)).rfind("Checking menu ", 0), 0u);
  EXPECT_TRUE(
      robot::CaptureWindow(progress).Save(std::string(SCREENSHOT_DIR) + "/check_progress.bmp"));
  ASSERT_TRUE(robot::ClickOn(cancel));
  DWORD exitCode = 1;
  ASSERT_TRUE(bot.WaitForExit(kWait, &exitCode));
  EXPECT_EQ(exitCode, 0u);

  const std::string report = ReadWholeFile(work.Join("report.txt"));
  // Stops at the colon before the menu's number, so that it matches the heading of any menu.
  const std::string heading =
      "Checking menu " + distribution.Folder().Path() + "\\english\\PALM.mnu:";
  int headings = 0;
  for (size_t at = report.find(heading); at != std::string::npos;
       at = report.find(heading, at + 1)) {
    ++headings;
  }
  EXPECT_GE(headings, 1);
  EXPECT_LT(headings, kMenus) << "the check ran to its end before the click";
  // Guards the next line: with fewer than two characters, size() - 2 would wrap round and substr
  // would throw.
  ASSERT_GE(report.size(), 2u);
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");  // whole lines only
}

}  // namespace
