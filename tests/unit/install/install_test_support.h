#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/installer_discovery.h"
#include "install/package_installer.h"
#include "platform/file_system.h"
#include "support/apk_fixtures.h"
#include "support/doubles.h"
#include "support/install_doubles.h"
#include "support/package_archives.h"
#include "support/temp_folder.h"

// An install run against doubles of the processes, the sleeps, the threads,
// the desktop and the message boxes, on real folders: "%TMP%" is root\tmp, the
// distribution root\dist, and the current folder (where errors.txt goes)
// root\work.
class InstallTest : public ::testing::Test {
 protected:
  static constexpr char kPalm[] = "C:\\Palm\\Instaide.exe";
  static constexpr char kEpoc[] = "C:\\Psion\\Install.exe";
  static constexpr char kNokia[] = "C:\\Nokia\\Install.exe";
  static constexpr char kPocketPC[] = "C:\\ActiveSync\\CEAPPMGR.EXE";

  InstallTest() {
    temp_ = root_.MakeSubfolder("tmp");
    dist_ = root_.MakeSubfolder("dist");
    work_ = root_.MakeSubfolder("work");
    environment_.variables["TMP"] = temp_;
    EXPECT_TRUE(GetCurrentFolder(savedFolder_));
    EXPECT_TRUE(SetCurrentFolder(work_));
    g_strPalmInstaller = kPalm;
    g_strEpocInstaller = kEpoc;
    g_strNokiaInstaller = kNokia;
    g_strPocketPCInstaller = kPocketPC;
  }
  ~InstallTest() override {
    SetCurrentFolder(savedFolder_);
    g_strPalmInstaller.clear();
    g_strEpocInstaller.clear();
    g_strNokiaInstaller.clear();
    g_strPocketPCInstaller.clear();
  }

  // The package path of a package in the distribution; its archive, when
  // entries are given, stored or compressed.
  std::string Package(const std::string& name) const { return dist_ + "\\" + name; }
  std::string WriteApk(const std::string& name, const std::vector<apk_fixture::Entry>& entries,
                       bool compressed = false) const {
    WritePackageArchive(root_, "dist\\" + name + ".APK", entries, compressed);
    return Package(name);
  }

  static std::vector<std::string> Names(const std::string& folder) { return FolderNames(folder); }

  TempFolder root_;
  std::string temp_, dist_, work_, savedFolder_;
  RecordingMessageBoxes boxes_;
  FakeChildProcesses processes_;
  CountingSleeper sleeper_;
  DeferredThreads threads_;
  FakeEnvironment environment_;
  FakeDesktop desktop_;
  ScopedSeam<MessageBoxes> useBoxes_{boxes_};
  ScopedSeam<ChildProcesses> useProcesses_{processes_};
  ScopedSeam<Sleeper> useSleeper_{sleeper_};
  ScopedSeam<Threads> useThreads_{threads_};
  ScopedSeam<Environment> useEnvironment_{environment_};
  ScopedSeam<DesktopWindows> useDesktop_{desktop_};
  // Last, so that it goes first: its watcher wait still uses the doubles.
  CPackageInstaller installer_;
};
