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

class CheckDistribution : public TestDistribution {
 public:
  CheckDistribution() {
    WriteSkin();
    WriteConfig("[lang0]\ntext0=zero\ntext1=Demo Setup\n");
    WriteScript("english", "PALM",
                "PALM\n1\nDemo\n1.0\n-\nMENU 0 1 CHECKBOXES\nHTMLOPTION\nPage\ngone.htm\nEND\n");
    Folder().MakeSubfolder("english\\PALM");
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
  EXPECT_EQ(FindNames(distribution.Folder().Join("report.txt")), std::vector<std::string>{});
}

TEST(CheckMode, AReportThatCannotBeCreatedIsSaidAndNothingIsWritten) {
  CheckDistribution distribution;
  ASSERT_TRUE(distribution.Ready());
  TempFolder work;
  work.MakeSubfolder("report.txt");
  robot::Robot bot;
  ASSERT_NE(bot.Start(distribution.ProgramPath(), "-check -all", work.Path()), 0u);
  EXPECT_EQ(bot.AnswerMessageBox("setup", IDOK, kWait), "Error.\nCannot create report.txt.");
  DWORD exitCode = 1;
  ASSERT_TRUE(bot.WaitForExit(kWait, &exitCode));
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(FindNames(work.Join("*")), (std::vector<std::string>{".", "..", "report.txt"}));
  EXPECT_EQ(FindNames(work.Join("report.txt\\*")), (std::vector<std::string>{".", ".."}));
}

}  // namespace
