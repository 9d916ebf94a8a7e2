/*
 * Checks how a command line from a menu becomes a shell call, first as a plan and then as the call
 * itself. PlanProgramStart turns the line and a base folder into file, parameters and folder, and
 * its table covers the splitting and joining rules without a shell. CProgramLauncher is then run
 * against a recording shell, which shows what reaches the shell in the split and the unsplit form.
 */
#include "actions/program_launcher.h"

#include <gtest/gtest.h>

#include "support/doubles.h"

namespace {

// The capitals matter: the line is put into small letters but the base is not, so "SETUP.EXE"
// gives "D:\English\EPOC\setup.exe".
const char kBase[] = "D:\\English\\EPOC\\";

TEST(PlanProgramStart, LowersJoinsAndSplitsAfterTheFirstExe) {
  struct Case {
    std::string line;
    std::string base;
    // True when the line contains ".exe" in any letter case. The split falls after the first one,
    // even inside a folder name: "tools.exe\app.exe" gives the file "tools.exe" and the parameters
    // "app.exe".
    bool split;
    std::string file;
    // Exactly one character after ".exe" is dropped, whatever it is: "setup.exe/s" leaves "s", and
    // two blanks before "/s" leave " /s".
    std::string parameters;
    // The file's path up to its last backslash, without it. It is empty when there is no backslash
    // ("c:app.exe") or only a leading one ("\app.exe"), and for lines that are not split.
    std::string folder;
  } cases[] = {
      {"setup.exe /s", kBase, true, "D:\\English\\EPOC\\setup.exe", "/s", "D:\\English\\EPOC"},
      {"SETUP.EXE /S", kBase, true, "D:\\English\\EPOC\\setup.exe", "/s", "D:\\English\\EPOC"},
      {"Tools\\Setup.Exe -Q Name=A", kBase, true, "D:\\English\\EPOC\\tools\\setup.exe",
       "-q name=a", "D:\\English\\EPOC\\tools"},
      {"setup.exe", kBase, true, "D:\\English\\EPOC\\setup.exe", "", "D:\\English\\EPOC"},
      {"setup.exe ", kBase, true, "D:\\English\\EPOC\\setup.exe", "", "D:\\English\\EPOC"},
      {"setup.exe  /s", kBase, true, "D:\\English\\EPOC\\setup.exe", " /s", "D:\\English\\EPOC"},
      {"setup.exe/s", kBase, true, "D:\\English\\EPOC\\setup.exe", "s", "D:\\English\\EPOC"},
      {"tools.exe\\app.exe", kBase, true, "D:\\English\\EPOC\\tools.exe", "app.exe",
       "D:\\English\\EPOC"},
      {"C:\\TOOLS\\APP.EXE -A B", kBase, true, "c:\\tools\\app.exe", "-a b", "c:\\tools"},
      {"\\TOOLS\\APP.EXE", kBase, true, "\\tools\\app.exe", "", "\\tools"},
      {"\\APP.EXE", kBase, true, "\\app.exe", "", ""},
      {"c:app.exe /x", kBase, true, "c:app.exe", "/x", ""},
      {"setup.exe /s", "", true, "setup.exe", "/s", ""},
      {"README.TXT", kBase, false, "D:\\English\\EPOC\\readme.txt", "", ""},
      {"Docs\\Install.Bat /X", kBase, false, "D:\\English\\EPOC\\docs\\install.bat /x", "", ""},
      {"X", kBase, false, "x", "", ""},
      {"", kBase, false, "", "", ""},
  };
  for (const Case& c : cases) {
    // The base is put in front only of relative lines. A leading backslash or a drive letter with
    // its colon keeps the line as it is, and so does a line of fewer than two characters: "X"
    // becomes plain "x".
    const ProgramStart start = PlanProgramStart(c.line, c.base);
    EXPECT_EQ(start.split, c.split) << c.line;
    EXPECT_EQ(start.file, c.file) << c.line;
    EXPECT_EQ(start.parameters, c.parameters) << c.line;
    EXPECT_EQ(start.folder, c.folder) << c.line;
  }
}

TEST(CProgramLauncher, HandsTheProgramItsParametersAndFolderOrTheLineAlone) {
  RecordingShell shell;
  ScopedSeam<Shell> seam(shell);
  int owner = 0;
  // The three runs cover a split with parameters, a split without them and a line without ".exe",
  // in the order in which the calls are read below.
  CProgramLauncher(&owner, "SETUP.EXE /S", kBase).Run();
  CProgramLauncher(nullptr, "setup.exe", kBase).Run();
  CProgramLauncher(nullptr, "Docs\\ReadMe.Htm", kBase).Run();
  ASSERT_EQ(shell.calls.size(), 3u);

  const ShellCall& split = shell.calls[0];
  EXPECT_EQ(split.owner, &owner);
  EXPECT_EQ(split.verb, "open");
  EXPECT_EQ(split.file, "D:\\English\\EPOC\\setup.exe");
  EXPECT_TRUE(split.hasParameters);
  EXPECT_EQ(split.parameters, "/s");
  EXPECT_TRUE(split.hasFolder);
  EXPECT_EQ(split.folder, "D:\\English\\EPOC");
  EXPECT_EQ(split.show, SHOW_NORMAL);

  // Without parameters they are an empty text, not "none".
  EXPECT_TRUE(shell.calls[1].hasParameters);
  EXPECT_EQ(shell.calls[1].parameters, "");

  const ShellCall& whole = shell.calls[2];
  EXPECT_EQ(whole.owner, nullptr);
  EXPECT_EQ(whole.verb, "open");
  EXPECT_EQ(whole.file, "D:\\English\\EPOC\\docs\\readme.htm");
  // An unsplit line hands over neither parameters nor folder, which differs from the empty text of
  // the second call.
  EXPECT_FALSE(whole.hasParameters);
  EXPECT_FALSE(whole.hasFolder);
  EXPECT_EQ(whole.show, SHOW_NORMAL);
  // Starting a program asks for no DLL version.
  EXPECT_TRUE(shell.versionQueries.empty());
}

}  // namespace
