#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "install/installer_discovery.h"
#include "install/package_installer.h"
#include "modal_thread.h"
#include "platform/paths.h"
#include "platform/sleep.h"
#include "platform/text.h"
#include "support/apk_fixtures.h"
#include "support/doubles.h"
#include "support/package_archives.h"
#include "support/temp_folder.h"
#include "win/actions/class_keys.h"
#include "win/install/stand_ins.h"

// Each platform end to end against its stand-in installer, registered in
// Wine's registry where the lookups find the real ones: what the stand-in was
// given, the windows the watcher answered, the wait ending with the stand-in,
// the watcher gone within one cycle, and nothing left under %TMP%.

namespace {

using apk_fixture::File;

std::string WinePath(const char* unixPath) {
  return std::string("Z:") + NativeToWindowsPath(unixPath);
}

// Passes every sleep on to the system, counting those of the watcher thread.
class WatcherSleeps : public Sleeper {
 public:
  void SleepFor(uint32_t milliseconds) override {
    if (GetCurrentThreadId() != mainThread_) ++watcherSleeps;
    Sleeper::Default().SleepFor(milliseconds);
  }
  std::atomic<int> watcherSleeps{0};

 private:
  const DWORD mainThread_ = GetCurrentThreadId();
};

HWND StandInWindow(const char* title) {
  HWND found = nullptr;
  robot::WaitUntil([&] { return (found = FindWindowA("SetupStandInWindow", title)) != nullptr; },
                   10000);
  return found;
}

class InstallInWine : public ::testing::Test {
 protected:
  InstallInWine() {
    EXPECT_TRUE(standIns_.Ready());
    ClearInstallerStrings();
    // A temporary folder under a profile, with blanks, as on older Windows.
    temp_ = root_.MakeSubfolder("Local Settings\\Temp");
    dist_ = root_.MakeSubfolder("dist");
    record_ = root_.Join("record.txt");
    Set("TMP", temp_.c_str());
    Set("SETUP_STAND_IN_RECORD", record_.c_str());
    Set("SETUP_STAND_IN_TIMEOUT", "20000");
  }
  ~InstallInWine() override { ClearInstallerStrings(); }

  static void ClearInstallerStrings() {
    g_strEpocInstaller.clear();
    g_strNokiaInstaller.clear();
    g_strPocketPCInstaller.clear();
    g_strPalmInstaller.clear();
  }
  void Set(const char* name, const char* value) { variables_.Set(name, value); }

  std::string WriteApk(const std::string& name, const std::vector<apk_fixture::Entry>& entries,
                       bool compressed = false) const {
    WritePackageArchive(root_, "dist\\" + name + ".APK", entries, compressed);
    return dist_ + "\\" + name;
  }

  // The one record the install left, taken away for the next.
  StandInRecord TakeRecord() {
    const std::vector<StandInRecord> records = ReadStandInRecords(record_);
    DeleteFileA(record_.c_str());
    EXPECT_EQ(records.size(), 1u) << "records of the stand-ins started";
    return records.empty() ? StandInRecord() : records[0];
  }

  // After an EPOC or Nokia install has returned: the watcher ends within the
  // cycle it is in.
  void ExpectWatcherGoneWithinOneCycle(const char* what) {
    const int atReturn = sleeps_.watcherSleeps;
    EXPECT_TRUE(robot::WaitUntil([&] { return installer_.m_hWatchThread.load() == nullptr; }, 5000))
        << what;
    EXPECT_LE(sleeps_.watcherSleeps - atReturn, 1) << what;
  }

  TempFolder root_;
  RegisteredStandIns standIns_{root_, WinePath(PALM_STAND_IN), WinePath(SIS_STAND_IN),
                               WinePath(CEAPPMGR_STAND_IN)};
  const std::string& palm_ = standIns_.Palm();
  const std::string& sis_ = standIns_.Sis();
  const std::string& ceappmgr_ = standIns_.Ceappmgr();
  std::string temp_, dist_, record_;
  ScopedVariables variables_;
  RecordingMessageBoxes boxes_;
  ScopedSeam<MessageBoxes> useBoxes_{boxes_};
  WatcherSleeps sleeps_;
  ScopedSeam<Sleeper> useSleeps_{sleeps_};
  CPackageInstaller installer_;
};

TEST_F(InstallInWine, PalmGetsEveryFileQuotedWhereItHoldsABlank) {
  const std::string unpacked = temp_ + "\\games\\palm\\";
  const std::string package =
      WriteApk("games", {File("palm\\My Game.prc", "PRC!"), File("palm\\data.pdb", "PDB"),
                         File("palm\\more\\skip.prc", "x"), File("readme.txt", "r")});
  EXPECT_TRUE(installer_.InstallPalm(package)) << ::testing::PrintToString(boxes_.Texts());
  EXPECT_EQ(g_strPalmInstaller, palm_) << "looked up, cut before %1";
  StandInRecord record = TakeRecord();
  EXPECT_TRUE(EqualsNoCase(record["program"].c_str(), palm_.c_str())) << record["program"];
  std::vector<std::string> files = record.All("file");
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{unpacked + "My Game.prc|4", unpacked + "data.pdb|3"}));
  EXPECT_EQ(record.All("missing"), std::vector<std::string>{});
  EXPECT_EQ(FolderNames(temp_), std::vector<std::string>{});

  // Plain files of a folder, and a compressed archive.
  root_.Write("dist\\plain\\solo.prc", "12345");
  EXPECT_TRUE(installer_.InstallPalm(dist_ + "\\plain"));
  EXPECT_EQ(TakeRecord().All("file"), std::vector<std::string>{dist_ + "\\plain\\solo.prc|5"});
  EXPECT_TRUE(installer_.InstallPalm(
      WriteApk("packed", {File("palm\\big.prc", std::string(100000, 'p'))}, true)));
  EXPECT_EQ(TakeRecord().All("file"),
            std::vector<std::string>{temp_ + "\\packed\\palm\\big.prc|100000"});
  EXPECT_EQ(FolderNames(temp_), std::vector<std::string>{});
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(InstallInWine, PocketPCGetsItsIniQuoted) {
  EXPECT_TRUE(installer_.InstallPocketPC(
      WriteApk("games", {File("setup.ini", "[CEAppManager]"), File("app.arm.cab", "cab")})));
  StandInRecord record = TakeRecord();
  EXPECT_TRUE(EqualsNoCase(record["program"].c_str(), ceappmgr_.c_str())) << record["program"];
  EXPECT_EQ(record["parameters"], "\"" + temp_ + "\\games\\setup.ini\"");
  EXPECT_EQ(record.All("file"), std::vector<std::string>{temp_ + "\\games\\setup.ini|14"});
  EXPECT_EQ(FolderNames(temp_), std::vector<std::string>{});

  // Without an archive the ".ini" beside it; not looked for.
  EXPECT_TRUE(installer_.InstallPocketPC(dist_ + "\\no such"));
  record = TakeRecord();
  EXPECT_EQ(record["parameters"], "\"" + dist_ + "\\no such.ini\"");
  EXPECT_EQ(record.All("missing"), std::vector<std::string>{dist_ + "\\no such.ini"});
  EXPECT_TRUE(boxes_.shown.empty());
}

// The watcher closes the main window of each language; the install then ends.
TEST_F(InstallInWine, EpocMainWindowIsClosedInEveryLanguage) {
  Set("SETUP_STAND_IN_ROLE", "epoc");
  root_.Write("dist\\app.sis", "SIS");
  const char* const captions[] = {
      "&Add Program",       "&Ajouter un programme", "&Programm hinzuf\xFCgen",
      "&Instalar programa", "&Aggiungi programma",   "&Voeg programma toe"};
  for (int n = 1; n <= 6; ++n) {
    Set("SETUP_STAND_IN_CAPTION", std::to_string(n).c_str());
    EXPECT_TRUE(installer_.InstallEpoc(dist_ + "\\app")) << n;
    ExpectWatcherGoneWithinOneCycle("EPOC");
    const StandInRecord record = TakeRecord();
    EXPECT_EQ(record["caption"], captions[n - 1]);
    EXPECT_EQ(record["main"], "closed") << captions[n - 1];
    EXPECT_EQ(record.All("file"), std::vector<std::string>{dist_ + "\\app.sis|3"});
    EXPECT_EQ(installer_.m_bStopWatching, 1);
  }
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(InstallInWine, EpocFromAnArchiveAndTheWatchersOwnStop) {
  Set("SETUP_STAND_IN_ROLE", nullptr);  // the path says which installer it plays
  const std::string package =
      WriteApk("games", {File("GAME.SIS", "EPOC SIS"), File("n9210\\game.sis", "NOKIA")}, true);
  // Stays after its main window: the watcher has stopped by itself while the
  // installer still runs, and the wait goes on until the installer ends.
  Set("SETUP_STAND_IN_MODE", "stay");
  robot::ModalThread install([&] { return installer_.InstallEpoc(package) ? 1 : 0; });
  const HWND stay = StandInWindow("Stand-in installer");
  ASSERT_NE(stay, nullptr);
  EXPECT_TRUE(robot::WaitUntil([&] { return installer_.m_hWatchThread.load() == nullptr; }, 5000));
  EXPECT_EQ(installer_.m_bStopWatching, 1);
  EXPECT_FALSE(install.Ended());
  PostMessageA(stay, WM_CLOSE, 0, 0);
  EXPECT_EQ(install.WaitForResult(10000), 1);
  StandInRecord record = TakeRecord();
  EXPECT_EQ(record["role"], "epoc");
  EXPECT_EQ(record["main"], "closed");
  EXPECT_EQ(record["stayed"], "closed");
  EXPECT_EQ(record.All("file"), std::vector<std::string>{temp_ + "\\games\\GAME.SIS|8"});
  EXPECT_EQ(FolderNames(temp_), std::vector<std::string>{});

  // A main window without one of the six buttons is left to the user.
  Set("SETUP_STAND_IN_MODE", nullptr);
  Set("SETUP_STAND_IN_CAPTION", "0");
  robot::ModalThread manual([&] { return installer_.InstallEpoc(package) ? 1 : 0; });
  const HWND main = StandInWindow("EPOC Install");
  ASSERT_NE(main, nullptr);
  const int before = sleeps_.watcherSleeps;
  EXPECT_TRUE(robot::WaitUntil([&] { return sleeps_.watcherSleeps >= before + 2; }, 5000));
  EXPECT_TRUE(IsWindow(main)) << "closed by the watcher";
  EXPECT_FALSE(manual.Ended());
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(manual.WaitForResult(10000), 1);
  ExpectWatcherGoneWithinOneCycle("EPOC, closed by hand");
  EXPECT_EQ(TakeRecord()["caption"], "&Remove Program");
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(InstallInWine, NokiaDialogsAreAnsweredInTurn) {
  Set("SETUP_STAND_IN_ROLE", nullptr);
  const std::string package =
      WriteApk("comm", {File("comm.sis", "EPOC"), File("n9210\\comm.sis", "NOKIA SIS")});
  EXPECT_TRUE(installer_.InstallNokia(package));
  ExpectWatcherGoneWithinOneCycle("Nokia");
  StandInRecord record = TakeRecord();
  EXPECT_TRUE(EqualsNoCase(record["program"].c_str(), sis_.c_str())) << record["program"];
  EXPECT_EQ(record["role"], "nokia");
  EXPECT_EQ(record.All("file"), std::vector<std::string>{temp_ + "\\comm\\n9210\\comm.sis|9"});
  EXPECT_EQ(record.All("answer"), (std::vector<std::string>{"Installation Security Warning|OK",
                                                            "About to install add-on|OK",
                                                            "Installation of comm.sis|Cancel"}));
  EXPECT_EQ(installer_.m_nAnswered, 3);
  EXPECT_EQ(FolderNames(temp_), std::vector<std::string>{});

  // Without an archive: the ".sis" beside the package path, in the Nokia's
  // own folder; it stays after its dialogs until it is closed.
  root_.Write("dist\\N9210\\game.sis", "SIS");
  Set("SETUP_STAND_IN_MODE", "stay");
  robot::ModalThread install(
      [&] { return installer_.InstallNokia(dist_ + "\\N9210\\game") ? 1 : 0; });
  const HWND stay = StandInWindow("Stand-in installer");
  ASSERT_NE(stay, nullptr);
  EXPECT_TRUE(robot::WaitUntil([&] { return installer_.m_hWatchThread.load() == nullptr; }, 5000))
      << "the watcher did not stop after the last dialog";
  EXPECT_FALSE(install.Ended());
  PostMessageA(stay, WM_CLOSE, 0, 0);
  EXPECT_EQ(install.WaitForResult(10000), 1);
  record = TakeRecord();
  EXPECT_EQ(record["role"], "nokia");
  EXPECT_EQ(record.All("file"), std::vector<std::string>{dist_ + "\\N9210\\game.sis|3"});
  EXPECT_EQ(record.All("answer").size(), 3u);
  EXPECT_TRUE(boxes_.shown.empty());
}

// An installer that opens nothing ends first: the watcher is told to stop by
// the install, and is gone within one cycle.
TEST_F(InstallInWine, WatchersEndWithAnInstallerThatOpensNothing) {
  Set("SETUP_STAND_IN_MODE", "quiet");
  root_.Write("dist\\app.sis", "SIS");
  EXPECT_TRUE(installer_.InstallEpoc(dist_ + "\\app"));
  ExpectWatcherGoneWithinOneCycle("EPOC");
  EXPECT_EQ(TakeRecord()["role"], "epoc");
  installer_.m_nAnswered = 0;
  EXPECT_TRUE(installer_.InstallNokia(WriteApk("comm", {File("n9210\\comm.sis", "N")})));
  ExpectWatcherGoneWithinOneCycle("Nokia");
  EXPECT_EQ(TakeRecord()["role"], "nokia");
  EXPECT_EQ(installer_.m_nAnswered, 0);
  EXPECT_EQ(FolderNames(temp_), std::vector<std::string>{});
}

// What the system itself refuses to start.
TEST_F(InstallInWine, InstallersThatCannotStartAreReported) {
  // An open command that is not quoted is kept whole, its argument too: the
  // shell finds no such file, and (the request asks for no silence) says so
  // in a box of its own before the program's message.
  ASSERT_TRUE(SetClassValue("EPOCInstall.File.1\\shell\\open\\command", nullptr, sis_ + " %1"));
  const std::string package = WriteApk("games", {File("game.sis", "S")});
  robot::ModalThread install([&] { return installer_.InstallEpoc(package) ? 1 : 0; });
  HWND shellBox = nullptr;
  robot::WaitUntil(
      [&] {
        robot::WindowQuery query;
        query.className = "#32770";
        query.process = GetCurrentProcessId();
        // Found once it has its text and its button: a box caught while it is
        // being made would not take the answer.
        for (HWND box : robot::FindWindows(query)) {
          if (!robot::MessageBoxText(box).empty() && robot::ChildById(box, IDOK)) shellBox = box;
        }
        return shellBox != nullptr || install.Ended();
      },
      10000);
  ASSERT_NE(shellBox, nullptr) << "the shell showed no box";
  robot::PostCommand(shellBox, IDOK);
  EXPECT_EQ(install.WaitForResult(10000), 0);
  EXPECT_EQ(g_strEpocInstaller, sis_ + " %1");
  EXPECT_EQ(FolderNames(temp_), std::vector<std::string>{});

  // A Palm tool that is not there: the system's own error.
  g_strPalmInstaller = root_.Join("missing\\instaide.exe");
  root_.Write("dist\\plain\\solo.prc", "1");
  EXPECT_FALSE(installer_.InstallPalm(dist_ + "\\plain"));
  EXPECT_EQ(boxes_.Texts(),
            (std::vector<std::string>{"Could not start installation process!",
                                      "Could not start installation process.\nError returned:2"}));
  EXPECT_EQ(GetFileAttributesA(record_.c_str()), INVALID_FILE_ATTRIBUTES) << "something started";
}

}  // namespace
