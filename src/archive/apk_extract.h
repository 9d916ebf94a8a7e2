#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/apk_format.h"
#include "archive/archive_failure.h"

// Extraction of the packages' APK archives. Every failure is shown in a box
// captioned "Error!", appended to "errors.txt" in the folder that was current
// when the extraction began, and returned as one of the negative APK_ERR_ codes.

// The process's current folder when ExtractApk began; it is current again when
// any of these operations returns.
extern char g_szSavedFolder[APK_PATH_LIMIT];

// Either variant into targetFolder (made when missing): a compressed archive is
// unpacked first into a temporary archive there (CreateTemporaryArchive), which
// is removed again.
int32_t ExtractApk(const std::string& archivePath, const std::string& targetFolder);

// Makes the temporary archive, empty, under the first of its names (numbered
// 0 for "_temp.arh", then 1, 2, ...; see TemporaryArchiveName) that no file in
// targetFolder has and that is not taken, so that a user's own file is
// neither overwritten nor removed; its path goes to path. -3 after reporting
// "Can't write %s\n" when none can be made.
int32_t CreateTemporaryArchive(const std::string& targetFolder, std::string& path,
                               const std::vector<int>& taken = std::vector<int>());

// Whether the stored archive at storedPath holds an entry that would be
// written to the file fileName beside the entries, as Windows names files.
bool AnEntryWouldReplace(const std::string& storedPath, const std::string& fileName);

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
// The reason goes to the ArchiveFailureListener only: the message stays as
// the people who build distributions know it.
void ReportArchiveError(const char* format, const std::string& text = std::string(),
                        const FailureReason& reason = FailureReason());

// Reports "At least N megabytes of free disk space required!" and returns true
// when the drive of folder has fewer than needed bytes free. The figure shown
// is (needed + extra) / 2^20.
bool LacksDiskSpace(const std::string& folder, int64_t needed, int64_t extra);
