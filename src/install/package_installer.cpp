#include "install/package_installer.h"

#include <vector>

#include "archive/apk_extract.h"
#include "install/installer_discovery.h"
#include "install/installer_watch.h"
#include "platform/child_process.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/sleep.h"

namespace {

// How often each installer is asked whether it has ended.
constexpr uint32_t kPalmPoll = 100;
constexpr uint32_t kShellPoll = 500;

// "%TMP%" is expanded into this many characters.
constexpr size_t kTempBuffer = 260;

// A fresh folder for an unpacking is looked for among this many names.
constexpr int kFreshFolderNames = 1000;

// A watcher ends within one cycle of being told (500 ms and one enumeration);
// one held up by a hung installer window is not waited for much longer.
constexpr uint32_t kWatcherEndPoll = 20;
constexpr uint32_t kWatcherEndWait = 3000;

constexpr char kCannotStart[] = "Could not start installation process!";

bool IsDots(const std::string& name) { return name == "." || name == ".."; }

// Every file directly in the folder, in the order the search gives them.
std::vector<std::string> EveryFile(const std::string& folder) {
  std::vector<std::string> files;
  for (const FindEntry& entry : FindEntries(folder + "\\*.*")) {
    if (!IsDots(entry.name) && !entry.isFolder) files.push_back(folder + "\\" + entry.name);
  }
  return files;
}

// The first entry the search gives for the pattern, if any.
std::vector<std::string> FirstMatch(const std::string& pattern) {
  const std::vector<FindEntry> entries = FindEntries(pattern);
  if (entries.empty()) return {};
  return {FolderOfPath(pattern) + entries.front().name};
}

// A path that holds a blank would reach the installer as two arguments.
std::string QuotedIfSpaced(const std::string& path) {
  return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

std::string TrimmedRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n')) {
    text.pop_back();
  }
  return text;
}

}  // namespace

// What differs between the four procedures; the steps are the same.
struct CPackageInstaller::Platform {
  std::string* installer;
  bool (*find)();
  const char* noInstaller;
  bool palm;                  // every file of a folder, started by command line
  const char* unpackedFiles;  // below the temporary folder: a folder (Palm) or a pattern
  const char* noFiles;        // when the pattern finds nothing
  const char* plainSuffix;    // appended to the package path without an archive
  bool quoteSpacedParameter;  // the file handed to the shell
  uint32_t poll;
  ThreadProc watcher;  // null: none
};

CPackageInstaller::~CPackageInstaller() {
  m_bStopWatching = 1;
  WaitForWatcherToEnd();
}

bool CPackageInstaller::InstallPalm(const std::string& packagePath) {
  static const Platform palm{&g_strPalmInstaller,
                             FindPalmInstaller,
                             "Could not locate the Palm Installer!",
                             true,
                             "\\palm",
                             nullptr,
                             nullptr,
                             false,
                             kPalmPoll,
                             nullptr};
  return Install(palm, packagePath);
}

bool CPackageInstaller::InstallEpoc(const std::string& packagePath) {
  static const Platform epoc{&g_strEpocInstaller,
                             FindEpocInstaller,
                             "Could not locate the Psion Installer!",
                             false,
                             "\\*.sis",
                             "Could not find any Psion files!",
                             ".sis",
                             false,
                             kShellPoll,
                             WatchEpocInstaller};
  return Install(epoc, packagePath);
}

bool CPackageInstaller::InstallNokia(const std::string& packagePath) {
  static const Platform nokia{&g_strNokiaInstaller,
                              FindNokiaInstaller,
                              "Could not locate the Nokia Installer!",
                              false,
                              "\\n9210\\*.sis",
                              "Could not find any NOKIA files!",
                              ".sis",
                              false,
                              kShellPoll,
                              WatchNokiaInstaller};
  return Install(nokia, packagePath);
}

bool CPackageInstaller::InstallPocketPC(const std::string& packagePath) {
  static const Platform pocketPC{&g_strPocketPCInstaller,
                                 FindPocketPCInstaller,
                                 "Could not locate the Pocket PC Installer!",
                                 false,
                                 "\\*.ini",
                                 "Could not find any Pocket PC files!",
                                 ".ini",
                                 true,
                                 kShellPoll,
                                 nullptr};
  return Install(pocketPC, packagePath);
}

bool CPackageInstaller::Install(const Platform& platform, const std::string& packagePath) {
  if (platform.installer->empty() && !platform.find()) {
    AfxMessageBox(platform.noInstaller, BOX_OK);
    return false;
  }

  bool unpacked = false;
  std::vector<std::string> files;
  if (HasApk(packagePath)) {
    std::string folder;
    if (!UnpackApk(packagePath, folder)) {
      AfxMessageBox("Could not unpack APK file!", BOX_OK);
      return false;
    }
    unpacked = true;
    if (platform.palm) {
      files = EveryFile(folder + platform.unpackedFiles);
    } else {
      files = FirstMatch(folder + platform.unpackedFiles);
      if (files.empty()) {
        AfxMessageBox(platform.noFiles, BOX_OK);
        RemoveTempFolder();
        return false;
      }
    }
  } else if (platform.palm) {
    files = EveryFile(packagePath);
  } else {
    // Not looked for: the installer is given the name whether it exists or not.
    files = {TrimmedRight(packagePath + platform.plainSuffix)};
  }

  const bool result = StartAndWait(platform, files);
  if (unpacked) RemoveTempFolder();
  return result;
}

bool CPackageInstaller::StartAndWait(const Platform& platform,
                                     const std::vector<std::string>& files) {
  ChildProcesses& processes = TheChildProcesses();
  ProcessHandle process = nullptr;
  if (platform.palm) {
    if (files.empty()) {
      AfxMessageBox("Installation option is undefined!", BOX_OK);
      return false;
    }
    std::string commandLine = *platform.installer + " ";
    for (const std::string& file : files) commandLine += QuotedIfSpaced(file) + " ";
    uint32_t error = 0;
    if (!processes.StartCommandLine(commandLine, process, error)) {
      AfxMessageBox(
          "Could not start installation process.\nError returned:" + std::to_string(error), BOX_OK);
      return false;
    }
  } else {
    const std::string parameter =
        platform.quoteSpacedParameter ? QuotedIfSpaced(files.front()) : files.front();
    if (!processes.StartWithShell("open", *platform.installer, parameter, SHOW_NORMAL, process)) {
      AfxMessageBox(kCannotStart, BOX_OK);
      return false;
    }
  }

  if (platform.watcher) {
    // The last install's watcher may still be on its final cycle: cleared
    // flag would keep it going beside the new one.
    WaitForWatcherToEnd();
    m_bStopWatching = 0;
    TheThreads().Start(platform.watcher, this, m_hWatchThread);
  }

  // The user-interface thread waits here without pumping messages: the
  // program's own windows do not respond until the installer has ended.
  uint32_t code = 0;
  while (processes.QueryExitCode(process, code) && code == PROCESS_STILL_ACTIVE) {
    SleepFor(platform.poll);
  }
  m_bStopWatching = 1;
  if (process) processes.Close(process);
  return true;
}

void CPackageInstaller::WaitForWatcherToEnd() {
  for (uint32_t waited = 0; m_hWatchThread.load() && waited < kWatcherEndWait;
       waited += kWatcherEndPoll) {
    SleepFor(kWatcherEndPoll);
  }
}

bool CPackageInstaller::HasApk(const std::string& packagePath) const {
  return !FindEntries(packagePath + ".APK").empty();
}

bool CPackageInstaller::UnpackApk(const std::string& packagePath, std::string& folder) {
  std::string temp;
  const uint32_t expanded = TheEnvironment().Expand("%TMP%", kTempBuffer, temp);
  // A result beyond the buffer is an expansion that did not fit: nothing usable.
  if (expanded == 0 || expanded > kTempBuffer) return false;

  // A folder that is already there holds someone else's files, which the
  // removal after the install would delete: the unpacking goes beside it.
  const std::string wanted = temp + "\\" + NameOfPath(packagePath);
  std::string fresh;
  for (int n = 0; n < kFreshFolderNames && fresh.empty(); ++n) {
    const std::string candidate = n == 0 ? wanted : wanted + "-" + std::to_string(n);
    // Made here, so that it is ours; one that cannot be made is left for the
    // extraction to report.
    if (MakeFolder(candidate) || !PathExists(candidate)) fresh = candidate;
  }
  if (fresh.empty()) return false;

  m_strTempFolder = fresh;
  folder = fresh;
  if (ExtractApk(packagePath + ".APK", fresh) != APK_OK) {
    RemoveTempFolder();
    return false;
  }
  return true;
}

void CPackageInstaller::RemoveTempFolder() {
  if (m_strTempFolder.empty()) return;
  DeleteFolderTree(m_strTempFolder);
  RemoveFolder(m_strTempFolder);
}

void CPackageInstaller::DeleteFolderTree(const std::string& folder) {
  for (const FindEntry& entry : FindEntries(folder + "\\*.*")) {
    if (IsDots(entry.name)) continue;
    const std::string path = folder + "\\" + entry.name;
    if (entry.isLink) {
      // What a link leads to lies outside this folder: only the link goes.
      entry.isFolder ? RemoveFolder(path) : RemoveFile(path);
    } else if (entry.isFolder) {
      DeleteFolderTree(path);
    } else {
      RemoveFile(path);
    }
  }
  RemoveFolder(folder);
}
