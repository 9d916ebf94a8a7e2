#include <cstdio>
#include <cstring>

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
  if (!GetCurrentFolder(folder) || folder.size() >= sizeof g_szSavedFolder) {
    // Nothing stale may be taken for the folder to go back to.
    g_szSavedFolder[0] = 0;
    ReportArchiveError(apk_message::kNoCurrentFolder);
    return APK_ERR_IO;
  }
  std::memcpy(g_szSavedFolder, folder.c_str(), folder.size() + 1);
  return APK_OK;
}

void ReportArchiveError(const char* format, const std::string& text) {
  CloseExtractProgress();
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

  const std::string tempPath = targetFolder + "\\" + APK_TEMP_NAME;
  if (tempPath.size() >= APK_TEMP_PATH_LIMIT) {
    ReportArchiveError(apk_message::kCantWrite, tempPath);
    return APK_ERR_OPEN;
  }
  MakeFolder(targetFolder);
  int32_t result;
  {
    // Open from its making to the end of the stored extraction, which reads
    // it where the unpacking left it; closed, with its views, before it goes.
    BinaryFile temp;
    result = UnpackInto(archivePath, tempPath, temp);
    if (result == APK_OK) {
      ViewSource unpacked(temp, APK_TEMP_VIEW);
      result = ExtractStoredFrom(unpacked, tempPath, targetFolder);
    }
  }
  RestoreSavedFolder();
  RemoveFile(tempPath);
  return result;
}
