/*
 * Writes small distributions to disk, loads them in check mode and compares the report on missing
 * files byte by byte. The fixture Check stands in for process, message boxes, progress windows and
 * clock, loads through RunLoader and then lets CSetupApp write the report into a separate
 * temporary folder. Its tests cover the report's text, the structured outcome, cancelling and how
 * often the window is refreshed. CheckMode adds a current folder of its own and goes through
 * RunCheckReport and the whole start-up, where report.txt lands in that current folder.
 */
#include "app/check_report.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/loader.h"
#include "app/setup_app.h"
#include "platform/binary_file.h"
#include "platform/file_system.h"
#include "support/distribution.h"
#include "support/doubles.h"
#include "support/find_names.h"
#include "support/stderr_capture.h"
#include "ui/splash_screen.h"

// The distribution check on small distributions that each test writes: the
// loader's full read, then the report. The same program runs under Wine,
// where the real file search answers.

namespace {

// An option takes three lines: its keyword, its label and its target. The target is what the check
// looks for on disk.
std::string Html(const std::string& file) { return "HTMLOPTION\nPage\n" + file + "\n"; }
std::string Exe(const std::string& file) { return "EXEOPTION\nProgram\n" + file + "\n"; }
std::string Install(const std::string& file) { return "INSTALLOPTION\nPackage\n" + file + "\n"; }
std::string Goto(int menu) { return "MENUOPTION\nMore\n" + std::to_string(menu) + "\n"; }
const std::string kQuit = "QUIT\nBye\n";

// A MENU block with its options; packageFolder empty for the default.
std::string MenuBlock(int number, const std::vector<std::string>& options,
                      const std::string& packageFolder = "") {
  // The line gives the menu's number and its count of options, then the style and, if wanted, the
  // package folder. Without one the check uses the folder named after the device, such as
  // english\PALM.
  std::string text = "MENU " + std::to_string(number) + " " + std::to_string(options.size()) +
                     " CHECKBOXES" + (packageFolder.empty() ? "" : " " + packageFolder) + "\n";
  for (const std::string& option : options) text += option;
  return text;
}

std::string Script(const std::string& device, const std::vector<std::string>& menus,
                   int menuCount = -1) {
  // The second line is the script's number of menus. A negative menuCount takes it from the blocks
  // passed in, so a test can also state a number of its own.
  std::string text = device + "\n" +
                     std::to_string(menuCount < 0 ? static_cast<int>(menus.size()) : menuCount) +
                     "\nDemo\n1.0\n-\n";
  for (const std::string& menu : menus) text += menu;
  return text + "END\n";
}

struct PlacedScript {
  std::string place;  // menu folder and file name: "english\\PALM.mnu"
  std::string text;
};

// A distribution of the given scripts and files ("x\\" makes a folder x).
class CheckDistribution : public TestDistribution {
 public:
  CheckDistribution(const std::vector<PlacedScript>& scripts,
                    const std::vector<std::string>& files) {
    // The skin and the configuration are there for the loader's full read, which Load demands
    // before a report can be written.
    WriteSkin();
    WriteConfig("[lang0]\ntext0=zero\ntext1=Demo Setup\n");
    for (const PlacedScript& script : scripts) Folder().Write(script.place, script.text);
    for (const std::string& file : files) {
      if (file.back() == '\\') {
        Folder().MakeSubfolder(file.substr(0, file.size() - 1));
      } else {
        // One byte is enough, since the expected reports depend on names and not on contents.
        Folder().Write(file, "x");
      }
    }
  }
  // "@" in a text stands for the distribution's folder.
  std::string Expand(const std::string& text) const {
    // The folder is a new one in each run, so expected texts can't contain it literally and are
    // expanded just before the comparison.
    std::string out;
    for (char c : text) out += c == '@' ? Folder().Path() : std::string(1, c);
    return out;
  }
};

class LoaderResult : public LoaderListener {
 public:
  void LoaderFinished(int result) override { command = result; }
  // Stays 0 until the loader reports; Load compares it with SPLASH_LOADED after RunLoader has
  // returned.
  int command = 0;
};

// The seams the check meets, stood in for; the program file lies in the
// distribution.
class Check : public ::testing::Test {
 protected:
  // Each reading moves the clock on by 1000 ms, more than the 500 ms between two refreshes of the
  // progress window, so every option is shown and pumped. The cancel test counts on this.
  Check() { clock_.step = 1000; }

  // The loader's full read, as in check mode; false when it failed.
  bool Load(CSetupApp& app, const CheckDistribution& distribution) {
    // The distribution is found through the program's path, so this must be set before the loader
    // runs.
    process_.programPath = distribution.ProgramPath();
    app.m_bCheckMode = 1;
    LoaderResult loader;
    // What the loader writes to stderr is held back from the test's own output until Finish.
    StderrCapture echo;
    RunLoader(&app, loader);
    echo.Finish();
    return loader.command == SPLASH_LOADED;
  }

  // The report of a whole distribution, and the check's result.
  std::pair<std::string, int32_t> Report(const CheckDistribution& distribution,
                                         CheckOutcome* outcome = nullptr) {
    CSetupApp app;
    // The text and -1 can't be mistaken for a report, so a failed load shows up as a mismatch in
    // the caller's comparison.
    if (!Load(app, distribution)) return {"not loaded", -1};
    const std::string path = report_.Join("report.txt");
    BinaryFile file;
    if (!file.Create(path)) return {"no report file", -1};
    const int32_t result = app.WriteCheckReport(file, outcome);
    // Closed before it is read back, so that the whole text is in the file.
    file.Close();
    return {ReadWholeFile(path), result};
  }

  TempFolder report_;
  FixedProcess process_;
  RecordingMessageBoxes boxes_;
  RecordingProgressWindows progress_;
  FakeClock clock_;
  // The seams are declared after the doubles they point to. Members are destroyed in reverse
  // order, so each seam is gone before its double.
  ScopedSeam<ProcessEnvironment> useProcess_{process_};
  ScopedSeam<MessageBoxes> useBoxes_{boxes_};
  ScopedSeam<ProgressWindows> useProgress_{progress_};
  ScopedSeam<Clock> useClock_{clock_};
};

// A package is looked for by platform: EPOC and N9210 take name.sis, POCKETPC takes name.ini, PALM
// takes a folder of that name, and each also accepts name.apk. Thus d.ini does not satisfy the
// EPOC script, and a plain file "i" is no folder for PALM, while the empty folder "h" is enough.
TEST_F(Check, EachDistributionGetsItsReport) {
  struct Case {
    const char* what;
    // Their order here is not the report's. Scripts are reported by platform (EPOC, N9210,
    // POCKETPC, PALM) and then by folder, so german\EPOC comes before english\PALM.
    std::vector<PlacedScript> scripts;
    std::vector<std::string> files;
    // A menu ends with "All OK." only if it has no finding. A missing package folder gives one
    // "Directory" line and its options are not tested. A menu number without a MENU line has an
    // empty package folder and not the default one, hence the path ending in "english\".
    std::string expected;  // "@": the distribution's folder
    // 1 when nothing is missing in any menu, 0 as soon as one finding exists, even if later menus
    // are all right.
    int32_t result;
  } cases[] = {
      {"a menu with everything present gets two lines",
       {{"english\\PALM.mnu",
         Script("PALM", {MenuBlock(0, {Html("intro.htm"), Install("chess"), Exe("tools\\sync.exe"),
                                       Goto(0), kQuit})})}},
       {"english\\PALM\\intro.htm", "english\\PALM\\chess\\chess.prc",
        "english\\PALM\\tools\\sync.exe"},
       "Checking menu @\\english\\PALM.mnu:0...\r\nAll OK.\r\n",
       1},
      {"a missing package folder: its options are not tested, no All OK.",
       {{"english\\PALM.mnu",
         Script("PALM", {MenuBlock(0, {Html("gone.htm")}, "Games"), MenuBlock(1, {kQuit})})}},
       {"english\\PALM\\"},
       "Checking menu @\\english\\PALM.mnu:0...\r\n"
       "Directory @\\english\\Games not found.\r\n"
       "Checking menu @\\english\\PALM.mnu:1...\r\nAll OK.\r\n",
       0},
      {"addresses are skipped only as written in small letters",
       {{"english\\PALM.mnu",
         Script("PALM",
                {MenuBlock(0, {Html("http://www.example.com/"), Html("mailto://sales@example.com"),
                               Html("HTTP://www.example.com/"), Html("Mailto://sales")})})}},
       {"english\\PALM\\"},
       "Checking menu @\\english\\PALM.mnu:0...\r\n"
       "File @\\english\\PALM\\HTTP://www.example.com/ not found.\r\n"
       "File @\\english\\PALM\\Mailto://sales not found.\r\n",
       0},
      {"a package is its archive alone, or the platform's own files",
       {{"english\\EPOC.mnu",
         Script("EPOC", {MenuBlock(0, {Install("a"), Install("b"), Install("c"), Install("d")})})},
        {"english\\N9210.mnu", Script("N9210", {MenuBlock(0, {Install("g"), Install("c")})})},
        {"english\\POCKETPC.mnu", Script("POCKETPC", {MenuBlock(0, {Install("e"), Install("f")})})},
        {"english\\PALM.mnu",
         Script("PALM", {MenuBlock(0, {Install("h"), Install("i"), Install("j")})})}},
       {"english\\EPOC\\a.APK", "english\\EPOC\\b.apk", "english\\EPOC\\c.sis",
        "english\\EPOC\\d.ini", "english\\N9210\\g.SIS", "english\\N9210\\c.ini",
        "english\\POCKETPC\\e.ini", "english\\POCKETPC\\f.sis", "english\\PALM\\h\\",
        "english\\PALM\\i", "english\\PALM\\j.APK"},
       "Checking menu @\\english\\EPOC.mnu:0...\r\n"
       "Neither files d.sis nor d.apk in @\\english\\EPOC not found.\r\n"
       "Checking menu @\\english\\N9210.mnu:0...\r\n"
       "Neither files c.sis nor c.apk in @\\english\\N9210 not found.\r\n"
       "Checking menu @\\english\\POCKETPC.mnu:0...\r\n"
       "Neither files f.ini nor f.apk in @\\english\\POCKETPC not found.\r\n"
       "Checking menu @\\english\\PALM.mnu:0...\r\n"
       "Neither files i\\*.* nor i.apk in @\\english\\PALM not found.\r\n",
       0},
      {"wildcards in names match through the file search",
       {{"english\\EPOC.mnu",
         Script("EPOC", {MenuBlock(0, {Html("docs\\*.htm"), Html("*.pdf"), Install("game?"),
                                       Install("demo*"), Exe("bin\\*.exe")})})}},
       {"english\\EPOC\\docs\\a.htm", "english\\EPOC\\game1.sis", "english\\EPOC\\demo-full.APK",
        "english\\EPOC\\bin\\"},
       "Checking menu @\\english\\EPOC.mnu:0...\r\n"
       "File @\\english\\EPOC\\*.pdf not found.\r\n"
       "File @\\english\\EPOC\\bin\\*.exe not found.\r\n",
       0},
      {"names in another letter case, and folders inside names",
       {{"ENGLISH\\palm.mnu",
         Script("PALM", {MenuBlock(0, {Html("ReadMe.HTM"), Html("Docs\\Intro.htm"),
                                       Install("Chess"), Install("Go")})})}},
       {"ENGLISH\\Palm\\readme.htm", "ENGLISH\\Palm\\docs\\INTRO.HTM", "ENGLISH\\Palm\\CHESS.apk",
        "ENGLISH\\Palm\\go\\go.prc"},
       "Checking menu @\\ENGLISH\\PALM.mnu:0...\r\nAll OK.\r\n",
       1},
      {"menus count from 0 in every script; scripts by platform, then folder",
       {{"german\\PALM.mnu", Script("PALM", {MenuBlock(0, {kQuit}), MenuBlock(1, {kQuit}, "X")})},
        {"german\\EPOC.mnu", Script("EPOC", {MenuBlock(0, {kQuit}), MenuBlock(1, {kQuit})})},
        {"english\\PALM.mnu", Script("PALM", {MenuBlock(0, {kQuit})})},
        {"english\\N9210.mnu", Script("N9210", {MenuBlock(0, {kQuit})})}},
       {"german\\PALM\\", "german\\EPOC\\", "english\\PALM\\", "english\\N9210\\"},
       "Checking menu @\\german\\EPOC.mnu:0...\r\nAll OK.\r\n"
       "Checking menu @\\german\\EPOC.mnu:1...\r\nAll OK.\r\n"
       "Checking menu @\\english\\N9210.mnu:0...\r\nAll OK.\r\n"
       "Checking menu @\\english\\PALM.mnu:0...\r\nAll OK.\r\n"
       "Checking menu @\\german\\PALM.mnu:0...\r\nAll OK.\r\n"
       "Checking menu @\\german\\PALM.mnu:1...\r\n"
       "Directory @\\german\\X not found.\r\n",
       0},
      {"a menu number no MENU line introduced has no package folder",
       {{"english\\PALM.mnu", Script("PALM", {MenuBlock(0, {kQuit}), MenuBlock(0, {kQuit})}, 2)}},
       {"english\\PALM\\"},
       "Checking menu @\\english\\PALM.mnu:0...\r\nAll OK.\r\n"
       "Checking menu @\\english\\PALM.mnu:1...\r\n"
       "Directory @\\english\\ not found.\r\n",
       0},
  };
  for (const Case& c : cases) {
    CheckDistribution distribution(c.scripts, c.files);
    // Each case loads into a new CSetupApp, so nothing of an earlier distribution can reach the
    // next report.
    const std::pair<std::string, int32_t> report = Report(distribution);
    EXPECT_EQ(report.first, distribution.Expand(c.expected)) << c.what;
    EXPECT_EQ(report.second, c.result) << c.what;
  }
  // Checked once after the loop: neither loading nor missing files brought up a message box in any
  // case.
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{});
}

// The same check seen through CheckOutcome, which keeps full paths where the report's text
// shortens them.
TEST_F(Check, FindingsComeWithWhatWasTested) {
  CheckDistribution distribution(
      {{"english\\PALM.mnu", Script("PALM", {MenuBlock(0, {Html("gone.htm"), Install("chess")}),
                                             MenuBlock(1, {kQuit}, "Missing")})}},
      {"english\\PALM\\"});
  CheckOutcome outcome;
  EXPECT_EQ(Report(distribution, &outcome).second, CHECK_SOMETHING_MISSING);
  ASSERT_EQ(outcome.scripts.size(), 1u);
  const CheckedScript& script = outcome.scripts[0];
  // The folder that holds the script, not the package folder below it.
  EXPECT_EQ(script.scriptFolder, distribution.Expand("@\\english"));
  EXPECT_EQ(script.deviceName, "PALM");
  ASSERT_EQ(script.menus.size(), 2u);
  EXPECT_EQ(script.menus[1].number, 1);
  const std::vector<CheckFinding>& first = script.menus[0].findings;
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].kind, FINDING_FILE);
  EXPECT_EQ(first[0].path, distribution.Expand("@\\english\\PALM\\gone.htm"));
  EXPECT_EQ(first[1].kind, FINDING_PACKAGE);
  EXPECT_EQ(first[1].path, distribution.Expand("@\\english\\PALM\\chess"));
  // The patterns tried for a package, in order: the archive first, then the PALM folder's
  // contents. The report's sentence names them the other way round.
  EXPECT_EQ(first[1].tried,
            (std::vector<std::string>{distribution.Expand("@\\english\\PALM\\chess.APK"),
                                      distribution.Expand("@\\english\\PALM\\chess\\*.*")}));
  ASSERT_EQ(script.menus[1].findings.size(), 1u);
  // The second menu holds only QUIT, so its one finding comes from the folder itself.
  EXPECT_EQ(script.menus[1].findings[0].kind, FINDING_DIRECTORY);
  EXPECT_EQ(script.menus[1].findings[0].path, distribution.Expand("@\\english\\Missing"));
  EXPECT_FALSE(outcome.cancelled);
}

// b.htm is missing too but gets no line, because the cancel arrives while it is under test. The
// second menu is not begun, and the cut-off menu gets no "All OK.".
TEST_F(Check, CancelStopsTheCheckAtTheCurrentOption) {
  CheckDistribution distribution(
      {{"english\\PALM.mnu",
        Script("PALM", {MenuBlock(0, {Html("a.htm"), Html("b.htm"), Html("c.htm")}),
                        MenuBlock(1, {Html("d.htm")})})}},
      {"english\\PALM\\"});
  progress_.cancelAtPump = 2;  // while the second option is under test
  CheckOutcome outcome;
  const std::pair<std::string, int32_t> report = Report(distribution, &outcome);
  EXPECT_EQ(report.first, distribution.Expand("Checking menu @\\english\\PALM.mnu:0...\r\n"
                                              "File @\\english\\PALM\\a.htm not found.\r\n"));
  // A cancelled check counts as not passed; the outcome's own flag tells it apart from a finished
  // one with findings.
  EXPECT_EQ(report.second, 0);
  EXPECT_TRUE(outcome.cancelled);
  // One window for the whole check, with its Cancel button, captioned by the version.
  EXPECT_EQ(progress_.created, 1);
  EXPECT_FALSE(progress_.lastHideCancel);
  EXPECT_EQ(progress_.lastTitle, "");
  // One text for the menu, a position and a pump for each of the two options reached, and the
  // closing destroy make 1 + 2 + 2 + 1 = 6.
  ASSERT_EQ(progress_.calls.size(), 6u);
  EXPECT_EQ(progress_.calls[0].what, "text");
  EXPECT_EQ(progress_.calls[0].text,
            distribution.Expand("Checking menu @\\english\\PALM.mnu:0..."));
  // The range of the progress bar is the menu's number of options.
  EXPECT_EQ(progress_.calls[0].b, 3);
  EXPECT_EQ(progress_.calls[3].what, "pos");
  // Positions count from 0, so the second option, the one cancelled, stands at 1.
  EXPECT_EQ(progress_.calls[3].a, 1);
  EXPECT_EQ(progress_.calls[5].what, "destroy");
}

TEST_F(Check, TheWindowIsLookedAfterAtMostTwiceASecond) {
  std::vector<std::string> options;
  // QUIT options name no file, so nothing can be missing and only the timing is under test.
  for (int i = 0; i < 12; ++i) options.push_back(kQuit);
  CheckDistribution distribution(
      {{"english\\PALM.mnu", Script("PALM", {MenuBlock(0, options), MenuBlock(1, {kQuit})})}},
      {"english\\PALM\\"});
  // With option 0 at time t, option 5 comes at t + 500 and option 10 at t + 1000. The second
  // menu's only option follows at t + 1200, too early for a refresh; if the interval began anew
  // with each menu, a further 0 would be in the list.
  clock_.step = 100;  // each option reads the clock once
  EXPECT_EQ(Report(distribution).second, 1);
  std::vector<int> positions;
  for (const ProgressCall& call : progress_.calls) {
    if (call.what == "pos") positions.push_back(call.a);
  }
  // The first option always; then 500 ms later, also across menus.
  EXPECT_EQ(positions, (std::vector<int>{0, 5, 10}));
  EXPECT_EQ(progress_.Count("pump"), 3);
  // The menu's text is not held back by the interval: it is set for both menus, although the
  // second gets no position.
  EXPECT_EQ(progress_.Count("text"), 2);
}

// Start-up's step 8 in the current folder.
class CheckMode : public Check {
 protected:
  // The members below are initialised before this body runs, so saved_ already holds the former
  // folder when the current one is changed.
  CheckMode() {
    SetCurrentFolder(work_.Path());
    process_.commandLine = "setup.exe -check";
  }
  // Goes back before work_ is destroyed, since Windows does not remove a folder that is still a
  // process's current one.
  ~CheckMode() override { SetCurrentFolder(saved_); }

  static std::string Current() {
    std::string folder;
    GetCurrentFolder(folder);
    return folder;
  }

  std::string saved_ = Current();
  TempFolder work_;
  CheckDistribution distribution_{
      {{"english\\PALM.mnu", Script("PALM", {MenuBlock(0, {Html("gone.htm")})})}},
      {"english\\PALM\\"}};
  // Built from distribution_, so it has to be declared after it.
  std::string expected_ = distribution_.Expand(
      "Checking menu @\\english\\PALM.mnu:0...\r\nFile @\\english\\PALM\\gone.htm not found.\r\n");
};

TEST_F(CheckMode, WritesReportTxtInTheCurrentFolderInPlaceOfAnOldOne) {
  // The old file is far longer than the new report; if it were overwritten without being cut, the
  // rest of the 'o's would show in the comparison.
  work_.Write("report.txt", std::string(4096, 'o'));
  CSetupApp app;
  ASSERT_TRUE(Load(app, distribution_));
  EXPECT_EQ(app.RunCheckReport(), CHECK_SOMETHING_MISSING);
  EXPECT_EQ(ReadWholeFile(work_.Join("report.txt")), expected_);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{});
}

TEST_F(CheckMode, AReportThatCannotBeCreatedIsSaidAndNothingIsWritten) {
  // A folder of that name makes creating the file fail without any need for access rights.
  work_.MakeSubfolder("report.txt");
  CSetupApp app;
  ASSERT_TRUE(Load(app, distribution_));
  EXPECT_EQ(app.RunCheckReport(), CHECK_NO_REPORT);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, "Error.\nCannot create report.txt.");
  EXPECT_EQ(boxes_.shown[0].style, BOX_OK);
  // The report file is created before the check starts, so a failure there costs no search and
  // opens no progress window.
  EXPECT_EQ(progress_.created, 0);  // no check ran
  EXPECT_EQ(FindNames(work_.Join("*")), (std::vector<std::string>{".", "..", "report.txt"}));
  // The folder in the way is still there and still empty.
  EXPECT_EQ(FindNames(work_.Join("report.txt\\*")), (std::vector<std::string>{".", ".."}));
}

TEST_F(CheckMode, StartUpWritesTheReportAndShowsNoPage) {
  InlineSplash splash(RunApplicationLoader);
  FakeProcessList processes;
  FakeRegistry registry;
  FixedScreen screen;
  ScopedSeam<SplashScreen> useSplash(splash);
  ScopedSeam<ProcessList> useProcesses(processes);
  ScopedSeam<Registry> useRegistry(registry);
  ScopedSeam<Screen> useScreen(screen);
  // Load sets this in the other tests; here InitInstance runs the loader itself.
  process_.programPath = distribution_.ProgramPath();

  // Without any installer "-check" alone ends at the installers' message.
  {
    CSetupApp app;
    StderrCapture echo;
    // InitInstance gives false in both runs, so only the boxes and the report file tell them
    // apart.
    EXPECT_FALSE(app.InitInstance());
    echo.Finish();
    EXPECT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(FindNames(work_.Join("report.txt")), std::vector<std::string>{});
  }
  // Cleared so that the last look at the boxes sees the second run only.
  boxes_.shown.clear();
  // With "-all" the missing installers no longer end start-up, and the check is reached.
  process_.commandLine = "setup.exe -check -all";
  CSetupApp app;
  StderrCapture echo;
  EXPECT_FALSE(app.InitInstance());
  echo.Finish();
  EXPECT_EQ(ReadWholeFile(work_.Join("report.txt")), expected_);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{});
  // Counted over both runs, so the first one opened no progress window.
  EXPECT_EQ(progress_.created, 1);
}

}  // namespace
