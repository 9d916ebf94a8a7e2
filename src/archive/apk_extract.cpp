#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "archive/apk_directory.h"
#include "archive/apk_extract.h"
#include "archive/extract_progress.h"
#include "archive/staged_extraction.h"
#include "platform/binary_file.h"
#include "platform/disk_space.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

char g_szSavedFolder[APK_PATH_LIMIT] = "";

void RestoreSavedFolder() {
  if (g_szSavedFolder[0]) SetCurrentFolder(g_szSavedFolder);
}

int32_t SaveCurrentFolder() {
  std::string folder;
  const bool known = GetCurrentFolder(folder);
  if (!known || folder.size() >= sizeof g_szSavedFolder) {
    const FailureReason reason =
        known ? FailureReason::Because("its path is too long") : FailureReason::System();
    // Nothing stale may be taken for the folder to go back to.
    g_szSavedFolder[0] = 0;
    ReportArchiveError(apk_message::kNoCurrentFolder, std::string(), reason);
    return APK_ERR_IO;
  }
  std::memcpy(g_szSavedFolder, folder.c_str(), folder.size() + 1);
  return APK_OK;
}

void ReportArchiveError(const char* format, const std::string& text, const FailureReason& reason) {
  CloseExtractProgress();
  ArchiveFailure failure;
  failure.format = format;
  failure.text = text;
  failure.reason = reason;
  Seam<ArchiveFailureListener>::Get().Failed(failure);
  const std::string message = FormatArchiveMessage(format, text);
  // The log goes where the extraction was started from: the target folder is
  // often a temporary one that its caller removes right after a failure.
  std::string logPath = "errors.txt";
  if (g_szSavedFolder[0]) {
    logPath = g_szSavedFolder;
    if (logPath.back() != '\\') logPath += '\\';
    logPath += "errors.txt";
  }
  FILE* log = OpenFileStream(logPath, "ab");
  if (log) std::fwrite(message.data(), 1, message.size(), log);
  ShowMessageBox(message.c_str(), "Error!", BOX_OK | BOX_ICONWARNING);
  if (log) std::fclose(log);
  RestoreSavedFolder();
}

bool LacksDiskSpace(const std::string& folder, int64_t needed, int64_t extra) {
  uint64_t free = 0;
  if (needed <= 0 || !FreeBytesOnDrive(folder, free)) return false;
  if (free >= static_cast<uint64_t>(needed)) return false;
  const int64_t megabytes = (needed + extra) >> 20;
  ReportArchiveError(
      ("At least " + std::to_string(megabytes) + " megabytes of free disk space required!")
          .c_str());
  return true;
}

int32_t CreateTemporaryArchive(const std::string& targetFolder, std::string& path,
                               const std::vector<int>& taken) {
  for (int number = 0; number <= APK_MAX_TEMP_NUMBER; ++number) {
    if (std::find(taken.begin(), taken.end(), number) != taken.end()) continue;
    path = targetFolder + "\\" + TemporaryArchiveName(number);
    if (path.size() >= APK_TEMP_PATH_LIMIT) break;
    BinaryFile file;
    if (file.CreateNew(path)) return APK_OK;
    const FailureReason reason = FailureReason::System();
    // Nothing there, and still not made: the folder refuses it.
    if (!PathExists(path)) {
      ReportArchiveError(apk_message::kCantWrite, path, reason);
      return APK_ERR_OPEN;
    }
  }
  ReportArchiveError(apk_message::kCantWrite, path,
                     FailureReason::Because("no free name for the temporary archive"));
  return APK_ERR_OPEN;
}

bool AnEntryWouldReplace(const std::string& storedPath, const std::string& fileName) {
  ApkDirectory directory;
  ArchiveFailure failure;
  // A directory that cannot be read is the extraction's to report.
  if (ReadApkDirectory(storedPath, directory, failure) != APK_OK) return false;
  const std::string name = WindowsFileName(fileName);
  for (const ApkEntry& entry : directory.entries) {
    if (WindowsFileName(entry.name) == name) return true;
  }
  return false;
}

int32_t ExtractApk(const std::string& archivePath, const std::string& targetFolder) {
  const int32_t saved = SaveCurrentFolder();
  if (saved != APK_OK) return saved;

  char magic[4] = {};
  int64_t got = 0;
  {
    BinaryFile archive;
    if (archive.OpenForReading(archivePath)) got = archive.Read(magic, sizeof magic);
  }
  if (got != 4 || std::memcmp(magic, APK_COMPRESSED_MAGIC, 4) != 0) {
    // Whatever else it is, the stored reader says what is wrong with it.
    return ExtractStoredArchive(archivePath, targetFolder);
  }

  MakeFolder(targetFolder);
  std::string tempPath;
  std::vector<int> taken;
  int32_t result;
  {
    // Open from its making to the end of the stored extraction, which reads
    // it where the unpacking left it; closed, with its views, before it goes.
    BinaryFile temp;
    for (;;) {
      result = CreateTemporaryArchive(targetFolder, tempPath, taken);
      if (result != APK_OK) return result;
      result = UnpackInto(archivePath, tempPath, temp);
      // An entry of the temporary archive's own name would be written over the
      // archive it is being read from: unpacked again under the next name.
      const std::string name = tempPath.substr(tempPath.rfind('\\') + 1);
      if (result != APK_OK || !AnEntryWouldReplace(tempPath, name)) break;
      temp.Close();
      RemoveFile(tempPath);
      taken.push_back(TemporaryArchiveNumber(name));
    }
    if (result == APK_OK) {
      ViewSource unpacked(temp, APK_TEMP_VIEW);
      result = ExtractStoredFrom(unpacked, tempPath, targetFolder);
    }
  }
  RestoreSavedFolder();
  RemoveFile(tempPath);
  return result;
}
