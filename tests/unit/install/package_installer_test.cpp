#include "install/package_installer.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "archive/apk_compressor.h"
#include "install/installer_watch.h"
#include "install_test_support.h"
#include "platform/shell.h"
#include "support/links.h"

namespace {

using apk_fixture::File;

TEST(HasApk, FindsTheArchiveBesideThePackagePathInAnyCase) {
  struct Case {
    const char* file;  // what the package folder holds
    bool expected;
  } cases[] = {
      {"games.APK", true},  {"games.apk", true},  // a CD copied by hand keeps whatever case it had
      {"Games.Apk", true},  {"games", false},     // the plain package is no archive
      {"games.sis", false}, {"games.APK.bak", false}, {"games2.APK", false}, {"other.APK", false},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.Write(std::string("english\\") + c.file, "TOMA");
    EXPECT_EQ(CPackageInstaller().HasApk(folder.Join("english\\games")), c.expected) << c.file;
  }
  TempFolder empty;
  EXPECT_FALSE(CPackageInstaller().HasApk(empty.Join("no-such-folder\\games")));
}

using Procedure = bool (CPackageInstaller::*)(const std::string&);

// The Palm command line's file paths, each followed by one blank; a quoted
// path keeps its blanks.
std::multiset<std::string> PalmFiles(const std::string& commandLine, const std::string& tool) {
  std::multiset<std::string> files;
  EXPECT_EQ(commandLine.compare(0, tool.size() + 1, tool + " "), 0) << commandLine;
  EXPECT_EQ(commandLine.back(), ' ') << "the list ends with a blank: " << commandLine;
  size_t at = tool.size() + 1;
  while (at < commandLine.size()) {
    const bool quoted = commandLine[at] == '"';
    const size_t end = quoted ? commandLine.find("\" ", at + 1) + 1 : commandLine.find(' ', at);
    files.insert(commandLine.substr(at, end - at));
    at = end + 1;
  }
  return files;
}

// Each platform with an archive: the files it finds in the unpacked folder T,
// or its message when there are none. Every case leaves %TMP% as it was.
TEST_F(InstallTest, WithAnArchiveEachPlatformTakesItsFilesFromTheUnpackedFolder) {
  struct Case {
    const char* what;
    Procedure install;
    std::vector<apk_fixture::Entry> entries;
    bool compressed;
    std::vector<std::string> expected;  // below T; Palm: every file, else the one parameter
    const char* message;                // when nothing is started
  } cases[] = {
      {"Palm, every file of palm",
       &CPackageInstaller::InstallPalm,
       {File("palm\\game.prc", "p"), File("palm\\data.pdb", "d"), File("palm\\more\\x.prc", "x"),
        File("readme.txt", "r")},
       false,
       {"palm\\game.prc", "palm\\data.pdb"},
       nullptr},
      {"Palm, compressed",
       &CPackageInstaller::InstallPalm,
       {File("palm\\game.prc", std::string(5000, 'p'))},
       true,
       {"palm\\game.prc"},
       nullptr},
      {"Palm, no palm folder",
       &CPackageInstaller::InstallPalm,
       {File("game.prc", "p"), File("other\\game.prc", "p")},
       false,
       {},
       "Installation option is undefined!"},
      {"Palm, only sub-folders in palm",
       &CPackageInstaller::InstallPalm,
       {File("palm\\more\\game.prc", "p")},
       false,
       {},
       "Installation option is undefined!"},
      {"EPOC, top folder",
       &CPackageInstaller::InstallEpoc,
       {File("app.sis", "s"), File("readme.txt", "r")},
       false,
       {"app.sis"},
       nullptr},
      {"EPOC, compressed",
       &CPackageInstaller::InstallEpoc,
       {File("APP.SIS", std::string(70000, 's'))},
       true,
       {"APP.SIS"},
       nullptr},
      {"EPOC, only below the top",
       &CPackageInstaller::InstallEpoc,
       {File("epoc\\app.sis", "s"), File("n9210\\app.sis", "s")},
       false,
       {},
       "Could not find any Psion files!"},
      {"Nokia, its n9210 folder",
       &CPackageInstaller::InstallNokia,
       {File("app.sis", "e"), File("n9210\\comm.sis", "n")},
       false,
       {"n9210\\comm.sis"},
       nullptr},
      {"Nokia, only in the top folder",
       &CPackageInstaller::InstallNokia,
       {File("app.sis", "e")},
       false,
       {},
       "Could not find any NOKIA files!"},
      {"Pocket PC",
       &CPackageInstaller::InstallPocketPC,
       {File("setup.ini", "i"), File("app.arm.cab", "c")},
       false,
       {"setup.ini"},
       nullptr},
      {"Pocket PC, no .ini",
       &CPackageInstaller::InstallPocketPC,
       {File("app.arm.cab", "c"), File("ini\\setup.ini", "i")},
       false,
       {},
       "Could not find any Pocket PC files!"},
  };
  root_.Write("tmp\\neighbour\\keep.txt", "someone else's");
  root_.Write("tmp\\games-old.txt", "someone else's");
  for (const Case& c : cases) {
    processes_.starts.clear();
    boxes_.shown.clear();
    const std::string package = WriteApk("games", c.entries, c.compressed);
    const std::string unpacked = temp_ + "\\games";
    // What the unpacked folder held when the installer started.
    std::vector<std::string> present;
    processes_.stillRunning = [&] {
      if (present.empty()) present = Names(unpacked);
      return false;
    };

    EXPECT_EQ((installer_.*c.install)(package), c.message == nullptr) << c.what;
    EXPECT_EQ(installer_.m_strTempFolder, unpacked) << c.what;
    if (c.message) {
      EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{c.message}) << c.what;
      EXPECT_TRUE(processes_.starts.empty()) << c.what;
    } else {
      EXPECT_TRUE(boxes_.shown.empty()) << c.what << ": " << boxes_.Texts().front();
      ASSERT_EQ(processes_.starts.size(), 1u) << c.what;
      const FakeChildProcesses::Start& start = processes_.starts[0];
      EXPECT_FALSE(present.empty()) << c.what << ": nothing unpacked when the installer ran";
      if (c.install == &CPackageInstaller::InstallPalm) {
        std::multiset<std::string> expected;
        for (const std::string& file : c.expected) expected.insert(unpacked + "\\" + file);
        EXPECT_EQ(PalmFiles(start.commandLine, kPalm), expected) << c.what;
      } else {
        EXPECT_TRUE(start.byShell) << c.what;
        EXPECT_EQ(start.parameters, unpacked + "\\" + c.expected[0]) << c.what;
      }
    }
    EXPECT_EQ(Names(temp_), (std::vector<std::string>{"games-old.txt", "neighbour"})) << c.what;
    EXPECT_EQ(ReadWholeFile(temp_ + "\\neighbour\\keep.txt"), "someone else's") << c.what;
  }
}

// Without an archive: the Palm folder's files, or the package path with the
// platform's extension, looked for or not.
TEST_F(InstallTest, WithoutAnArchiveEachPlatformTakesThePlainFiles) {
  root_.Write("dist\\games\\game.prc", "p");
  root_.Write("dist\\games\\data.pdb", "d");
  root_.Write("dist\\games\\more\\x.prc", "x");
  root_.MakeSubfolder("dist\\empty\\more");
  root_.Write("dist\\games.APKX", "not an archive");
  root_.MakeSubfolder("my dist");
  const std::string spaced = root_.Join("my dist\\games");
  struct Case {
    const char* what;
    Procedure install;
    std::string package;
    std::vector<std::string> expected;  // Palm: every file; else the one parameter
    const char* message;
  } cases[] = {
      {"Palm, the folder's files",
       &CPackageInstaller::InstallPalm,
       Package("games"),
       {Package("games\\game.prc"), Package("games\\data.pdb")},
       nullptr},
      {"Palm, only a sub-folder",
       &CPackageInstaller::InstallPalm,
       Package("empty"),
       {},
       "Installation option is undefined!"},
      {"Palm, no folder",
       &CPackageInstaller::InstallPalm,
       Package("none"),
       {},
       "Installation option is undefined!"},
      {"EPOC, not looked for",
       &CPackageInstaller::InstallEpoc,
       Package("none"),
       {Package("none.sis")},
       nullptr},
      {"EPOC, never quoted", &CPackageInstaller::InstallEpoc, spaced, {spaced + ".sis"}, nullptr},
      {"Nokia",
       &CPackageInstaller::InstallNokia,
       Package("games"),
       {Package("games.sis")},
       nullptr},
      {"Nokia, never quoted", &CPackageInstaller::InstallNokia, spaced, {spaced + ".sis"}, nullptr},
      {"Pocket PC",
       &CPackageInstaller::InstallPocketPC,
       Package("games"),
       {Package("games.ini")},
       nullptr},
      {"Pocket PC, quoted",
       &CPackageInstaller::InstallPocketPC,
       spaced,
       {"\"" + spaced + ".ini\""},
       nullptr},
  };
  for (const Case& c : cases) {
    processes_.starts.clear();
    boxes_.shown.clear();
    EXPECT_EQ((installer_.*c.install)(c.package), c.message == nullptr) << c.what;
    EXPECT_EQ(installer_.m_strTempFolder, "") << c.what;
    if (c.message) {
      EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{c.message}) << c.what;
      EXPECT_TRUE(processes_.starts.empty()) << c.what;
      continue;
    }
    EXPECT_TRUE(boxes_.shown.empty()) << c.what;
    ASSERT_EQ(processes_.starts.size(), 1u) << c.what;
    const FakeChildProcesses::Start& start = processes_.starts[0];
    if (c.install == &CPackageInstaller::InstallPalm) {
      EXPECT_FALSE(start.byShell);
      EXPECT_EQ(PalmFiles(start.commandLine, kPalm),
                std::multiset<std::string>(c.expected.begin(), c.expected.end()));
    } else {
      EXPECT_TRUE(start.byShell) << c.what;
      EXPECT_EQ(start.parameters, c.expected[0]) << c.what;
    }
  }
  EXPECT_EQ(Names(temp_), std::vector<std::string>{});
}

// How each installer is started, waited for, and watched.
TEST_F(InstallTest, StartsWaitsAndWatchesAsEachPlatformWants) {
  root_.Write("dist\\games\\game.prc", "p");
  struct Case {
    Procedure install;
    const char* installer;
    uint32_t poll;
    ThreadProc watcher;
  } cases[] = {
      {&CPackageInstaller::InstallPalm, kPalm, 100, nullptr},
      {&CPackageInstaller::InstallEpoc, kEpoc, 500, WatchEpocInstaller},
      {&CPackageInstaller::InstallNokia, kNokia, 500, WatchNokiaInstaller},
      {&CPackageInstaller::InstallPocketPC, kPocketPC, 500, nullptr},
  };
  for (const Case& c : cases) {
    FakeChildProcesses processes;
    processes.runningQueries = 4;
    CountingSleeper sleeper;
    DeferredThreads threads;
    ScopedSeam<ChildProcesses> useProcesses(processes);
    ScopedSeam<Sleeper> useSleeper(sleeper);
    ScopedSeam<Threads> useThreads(threads);
    std::vector<int32_t> stopWhileWaiting;
    processes.stillRunning = [&] {
      stopWhileWaiting.push_back(installer_.m_bStopWatching);
      return processes.queries <= 4;
    };
    installer_.m_bStopWatching = 1;  // as the last install left it

    EXPECT_TRUE((installer_.*c.install)(Package("games"))) << c.installer;
    ASSERT_EQ(processes.starts.size(), 1u);
    const FakeChildProcesses::Start& start = processes.starts[0];
    if (c.poll == 100) {
      EXPECT_FALSE(start.byShell);
      EXPECT_EQ(start.commandLine, std::string(kPalm) + " " + Package("games\\game.prc") + " ");
    } else {
      EXPECT_TRUE(start.byShell);
      EXPECT_EQ(start.verb, "open");
      EXPECT_EQ(start.file, c.installer);
      EXPECT_EQ(start.show, SHOW_NORMAL);
    }
    // Queried until it ends, one interval between queries, and closed.
    EXPECT_EQ(processes.queries, 5) << c.installer;
    EXPECT_EQ(sleeper.Count(c.poll), 4) << c.installer;
    EXPECT_EQ(processes.closed, std::vector<ProcessHandle>{processes.handle}) << c.installer;
    EXPECT_EQ(installer_.m_bStopWatching, 1) << c.installer;
    if (c.watcher) {
      ASSERT_EQ(threads.started.size(), 1u) << c.installer;
      EXPECT_EQ(threads.started[0].procedure, c.watcher) << c.installer;
      EXPECT_EQ(threads.started[0].argument, &installer_) << c.installer;
      EXPECT_EQ(installer_.m_hWatchThread.load(), threads.started[0].handle) << c.installer;
      EXPECT_EQ(stopWhileWaiting, std::vector<int32_t>(5, 0)) << c.installer;
      // Told to stop, it ends without another look at the desktop.
      EXPECT_EQ(threads.RunLast(), 0u);
      EXPECT_EQ(installer_.m_hWatchThread.load(), nullptr) << c.installer;
      EXPECT_EQ(threads.closed, std::vector<ThreadHandle>{threads.started[0].handle});
      EXPECT_EQ(desktop_.Visits(), 0) << c.installer;
    } else {
      EXPECT_TRUE(threads.started.empty()) << c.installer;
      EXPECT_EQ(stopWhileWaiting, std::vector<int32_t>(5, 1)) << c.installer;
    }
  }
}

TEST_F(InstallTest, AnInstallerThatCannotBeAskedCountsAsEnded) {
  // Started, but the shell gave no process to wait for.
  processes_.givesHandle = false;
  EXPECT_TRUE(installer_.InstallEpoc(Package("app")));
  EXPECT_EQ(processes_.queries, 1);
  EXPECT_EQ(sleeper_.Count(500), 0);
  EXPECT_TRUE(processes_.closed.empty());
  EXPECT_EQ(installer_.m_bStopWatching, 1);
}

// Every failure shows its one message and returns false; whatever was
// unpacked is gone again.
TEST_F(InstallTest, EachFailureShowsItsMessageAndLeavesNoTemporaryFolder) {
  root_.Write("dist\\plain\\game.prc", "p");
  struct Case {
    const char* what;
    Procedure install;
    bool archive;
    std::string installer;  // what the platform's string holds before the call
    bool startFails;
    uint32_t error;
    std::vector<std::string> messages;
  } cases[] = {
      {"Palm, no installer",
       &CPackageInstaller::InstallPalm,
       true,
       "",
       false,
       0,
       {"Could not locate the Palm Installer!"}},
      {"EPOC, no installer",
       &CPackageInstaller::InstallEpoc,
       true,
       "",
       false,
       0,
       {"Could not locate the Psion Installer!"}},
      {"Nokia, no installer",
       &CPackageInstaller::InstallNokia,
       true,
       "",
       false,
       0,
       {"Could not locate the Nokia Installer!"}},
      {"Pocket PC, no installer",
       &CPackageInstaller::InstallPocketPC,
       true,
       "",
       false,
       0,
       {"Could not locate the Pocket PC Installer!"}},
      {"Palm, cannot start",
       &CPackageInstaller::InstallPalm,
       true,
       kPalm,
       true,
       2,
       {"Could not start installation process.\nError returned:2"}},
      {"Palm, cannot start, other error",
       &CPackageInstaller::InstallPalm,
       false,
       kPalm,
       true,
       193,
       {"Could not start installation process.\nError returned:193"}},
      {"EPOC, cannot start",
       &CPackageInstaller::InstallEpoc,
       true,
       kEpoc,
       true,
       2,
       {"Could not start installation process!"}},
      {"Nokia, cannot start",
       &CPackageInstaller::InstallNokia,
       false,
       kNokia,
       true,
       2,
       {"Could not start installation process!"}},
      {"Pocket PC, cannot start",
       &CPackageInstaller::InstallPocketPC,
       true,
       kPocketPC,
       true,
       2,
       {"Could not start installation process!"}},
  };
  FakeRegistry emptyRegistry;
  ScopedSeam<Registry> useRegistry(emptyRegistry);
  for (const Case& c : cases) {
    boxes_.shown.clear();
    processes_.starts.clear();
    processes_.startSucceeds = !c.startFails;
    processes_.startError = c.error;
    g_strPalmInstaller = g_strEpocInstaller = g_strNokiaInstaller = g_strPocketPCInstaller =
        c.installer;
    std::string package = Package("plain");
    if (c.archive) {
      package = WriteApk("games", {File("palm\\game.prc", "p"), File("app.sis", "e"),
                                   File("n9210\\app.sis", "n"), File("setup.ini", "i")});
    }
    EXPECT_FALSE((installer_.*c.install)(package)) << c.what;
    EXPECT_EQ(boxes_.Texts(), c.messages) << c.what;
    EXPECT_EQ(processes_.starts.size(), c.startFails ? 1u : 0u) << c.what;
    EXPECT_TRUE(processes_.closed.empty()) << c.what;
    EXPECT_EQ(Names(temp_), std::vector<std::string>{}) << c.what;
  }
  EXPECT_TRUE(threads_.started.empty());
}

TEST_F(InstallTest, AnEmptyInstallerStringIsLookedUpOnce) {
  FakeRegistry registry;
  RegisterPalmInstaller(registry);  // "C:\Palm\Instaide.exe %1"
  ScopedSeam<Registry> useRegistry(registry);
  root_.Write("dist\\games\\game.prc", "p");
  g_strPalmInstaller.clear();
  EXPECT_TRUE(installer_.InstallPalm(Package("games")));
  EXPECT_EQ(g_strPalmInstaller, "C:\\Palm\\Instaide.exe");
  ASSERT_EQ(processes_.starts.size(), 1u);
  EXPECT_EQ(processes_.starts[0].commandLine,
            "C:\\Palm\\Instaide.exe " + Package("games\\game.prc") + " ");

  // A string still holding its arguments (an unquoted open command) goes to
  // the shell whole, which cannot start it: see the Wine test.
  g_strEpocInstaller = "C:\\Psion\\Install.exe %1";
  EXPECT_TRUE(installer_.InstallEpoc(Package("app")));
  EXPECT_EQ(processes_.starts.back().file, "C:\\Psion\\Install.exe %1");
}

// A damaged archive: the extraction's own message, then the procedure's.
TEST_F(InstallTest, AFailedUnpackingShowsBothMessagesAndLeavesNothing) {
  for (const bool compressed : {false, true}) {
    boxes_.shown.clear();
    std::string bytes = apk_fixture::Stored({File("app.sis", "e"), File("setup.ini", "i")});
    bytes.resize(bytes.size() - 3);  // the last entry's data is short
    if (compressed) {
      bytes = CompressArchive(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
    root_.Write("dist\\games.APK", bytes);
    EXPECT_FALSE(installer_.InstallPocketPC(Package("games"))) << compressed;
    const std::vector<std::string> texts = boxes_.Texts();
    ASSERT_EQ(texts.size(), 2u) << compressed;
    // The compressed one fails reading the stored archive it unpacked.
    const std::string read = compressed ? temp_ + "\\games\\_temp.arh" : Package("games") + ".APK";
    EXPECT_EQ(texts[0], "i/o error in file " + read + "\n") << compressed;
    EXPECT_EQ(texts[1], "Could not unpack APK file!") << compressed;
    EXPECT_TRUE(processes_.starts.empty());
    EXPECT_EQ(Names(temp_), std::vector<std::string>{}) << compressed;
  }
}

// When "%TMP%" cannot be expanded, nothing is unpacked and nothing written.
TEST_F(InstallTest, WithoutATemporaryFolderNothingIsUnpacked) {
  const std::string package = WriteApk("games", {File("app.sis", "e")});
  installer_.m_strTempFolder = "before";
  struct Case {
    const char* what;
    int64_t result;
  } cases[] = {{"the call fails", 0}, {"the expansion does not fit", 261}};
  for (const Case& c : cases) {
    boxes_.shown.clear();
    environment_.fixedResult = c.result;
    std::string folder = "unchanged";
    EXPECT_FALSE(installer_.UnpackApk(package, folder)) << c.what;
    EXPECT_EQ(folder, "unchanged") << c.what;
    EXPECT_FALSE(installer_.InstallEpoc(package)) << c.what;
    EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"Could not unpack APK file!"}) << c.what;
    EXPECT_EQ(installer_.m_strTempFolder, "before") << c.what;
  }
  EXPECT_EQ(Names(temp_), std::vector<std::string>{});
  EXPECT_EQ(Names(work_), std::vector<std::string>{});
}

// Undefined, "%TMP%" stays as it is and names a folder below the current one,
// which does not exist: the extraction reports that it cannot get there.
TEST_F(InstallTest, AnUndefinedTmpIsTakenAsAFolderBelowTheCurrentOne) {
  environment_.variables.clear();
  const std::string package = WriteApk("games", {File("app.sis", "e")});
  EXPECT_FALSE(installer_.InstallEpoc(package));
  EXPECT_EQ(installer_.m_strTempFolder, "%TMP%\\games");
  EXPECT_EQ(boxes_.Texts(),
            (std::vector<std::string>{"Could not access subdirectory %TMP%\\games\\",
                                      "Could not unpack APK file!"}));
  EXPECT_EQ(Names(work_), std::vector<std::string>{"errors.txt"});
}

// The folder named after the package is someone else's when it is there
// already: the unpacking goes beside it, and the removal takes only its own.
TEST_F(InstallTest, AnExistingTemporaryFolderIsLeftAloneAndAFreshOneUsed) {
  root_.Write("tmp\\games\\keep.txt", "someone else's");
  root_.Write("tmp\\games-1", "a file in the way");
  const std::string package = WriteApk("games", {File("app.sis", "e")});
  std::string present;
  processes_.stillRunning = [&] {
    present = ReadWholeFile(temp_ + "\\games-2\\app.sis");
    return false;
  };
  EXPECT_TRUE(installer_.InstallEpoc(package));
  EXPECT_EQ(installer_.m_strTempFolder, temp_ + "\\games-2");
  ASSERT_EQ(processes_.starts.size(), 1u);
  EXPECT_EQ(processes_.starts[0].parameters, temp_ + "\\games-2\\app.sis");
  EXPECT_EQ(present, "e");
  EXPECT_EQ(Names(temp_), (std::vector<std::string>{"games", "games-1"}));
  EXPECT_EQ(ReadWholeFile(temp_ + "\\games\\keep.txt"), "someone else's");
  EXPECT_EQ(ReadWholeFile(temp_ + "\\games-1"), "a file in the way");
}

// A temporary folder under a profile holds blanks: each Palm path that has
// one is quoted, so that the tool gets it as one file.
TEST_F(InstallTest, PalmPathsWithBlanksAreQuoted) {
  const std::string spacedTemp = root_.MakeSubfolder("Local Settings\\Temp");
  environment_.variables["TMP"] = spacedTemp;
  const std::string package =
      WriteApk("games", {File("palm\\my game.prc", "p"), File("palm\\data.pdb", "d")});
  EXPECT_TRUE(installer_.InstallPalm(package));
  ASSERT_EQ(processes_.starts.size(), 1u);
  const std::string unpacked = spacedTemp + "\\games\\palm\\";
  EXPECT_EQ(PalmFiles(processes_.starts[0].commandLine, kPalm),
            (std::multiset<std::string>{"\"" + unpacked + "my game.prc\"",
                                        "\"" + unpacked + "data.pdb\""}));
  // The Pocket PC file is quoted the same way; EPOC's and Nokia's never.
  WriteApk("games", {File("setup.ini", "i"), File("app.sis", "e")});
  EXPECT_TRUE(installer_.InstallPocketPC(package));
  EXPECT_EQ(processes_.starts.back().parameters, "\"" + spacedTemp + "\\games\\setup.ini\"");
  EXPECT_TRUE(installer_.InstallEpoc(package));
  EXPECT_EQ(processes_.starts.back().parameters, spacedTemp + "\\games\\app.sis");
  EXPECT_EQ(Names(spacedTemp), std::vector<std::string>{});
}

TEST_F(InstallTest, DeleteFolderTreeTakesEverythingInsideAndNothingElse) {
  root_.Write("doomed\\a.txt", "a");
  root_.Write("doomed\\sub\\deeper\\b.txt", "b");
  root_.MakeSubfolder("doomed\\empty");
  root_.Write("doomed-neighbour\\c.txt", "c");
  CPackageInstaller::DeleteFolderTree(root_.Join("doomed"));
  EXPECT_FALSE(PathExists(root_.Join("doomed")));
  EXPECT_EQ(ReadWholeFile(root_.Join("doomed-neighbour\\c.txt")), "c");

  // RemoveTempFolder does nothing before the first unpacking.
  CPackageInstaller fresh;
  fresh.RemoveTempFolder();
  EXPECT_EQ(Names(root_.Path()),
            (std::vector<std::string>{"dist", "doomed-neighbour", "tmp", "work"}));
}

// A link inside the folder goes as an entry: what it leads to stays.
TEST_F(InstallTest, DeleteFolderTreeRemovesLinksWithoutEnteringThem) {
  root_.Write("outside\\keep.txt", "kept");
  root_.Write("outside\\sub\\also.txt", "kept");
  root_.Write("doomed\\a.txt", "a");
  root_.MakeSubfolder("doomed\\sub");
  if (!MakeSymbolicLink(root_.Join("doomed\\sub\\folder link"), root_.Join("outside"), true) ||
      !MakeSymbolicLink(root_.Join("doomed\\file link"), root_.Join("outside\\keep.txt"), false)) {
    GTEST_SKIP() << "this system makes no symbolic links";
  }
  ASSERT_EQ(Names(root_.Join("doomed\\sub\\folder link")),
            (std::vector<std::string>{"keep.txt", "sub"}));
  CPackageInstaller::DeleteFolderTree(root_.Join("doomed"));
  EXPECT_FALSE(PathExists(root_.Join("doomed")));
  EXPECT_EQ(ReadWholeFile(root_.Join("outside\\keep.txt")), "kept");
  EXPECT_EQ(ReadWholeFile(root_.Join("outside\\sub\\also.txt")), "kept");
}

}  // namespace
