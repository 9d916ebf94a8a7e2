#pragma once

#include <cstdint>
#include <string>

#include "archive/apk_format.h"

// Extraction of the packages' APK archives. Every failure is shown in a box
// captioned "Error!", appended to "errors.txt" in the folder that was current
// when the extraction began, and returned as one of the negative APK_ERR_ codes.

// The process's current folder when ExtractApk began; it is current again when
// any of these operations returns.
extern char g_szSavedFolder[APK_PATH_LIMIT];

// Either variant into targetFolder (made when missing): a compressed archive is
// unpacked first into targetFolder\_temp.arh, which is removed again.
int32_t ExtractApk(const std::string& archivePath, const std::string& targetFolder);

// A stored archive into targetFolder, sub-folders and file times included.
// Files written before a failure stay. Call after SaveCurrentFolder.
int32_t ExtractStoredArchive(const std::string& archivePath, const std::string& targetFolder);

// Writes the stored archive that a compressed archive holds to outputPath.
int32_t UnpackCompressedArchive(const std::string& archivePath, const std::string& outputPath);

// Records the current folder in g_szSavedFolder; 0, or -2 after reporting.
int32_t SaveCurrentFolder();

// Makes g_szSavedFolder the current folder again (when one was saved).
void RestoreSavedFolder();

// Shows and logs one failure; text fills the format's "%s" where it has one.
void ReportArchiveError(const char* format, const std::string& text = std::string());

// Reports "At least N megabytes of free disk space required!" and returns true
// when the drive of folder has fewer than needed bytes free. The figure shown
// is (needed + extra) / 2^20.
bool LacksDiskSpace(const std::string& folder, int64_t needed, int64_t extra);
