#pragma once

#include <cstdint>
#include <string>

#include "archive/archive_failure.h"

// Reads an archive of either variant whole, writing nothing, and checks what
// the extraction would find wrong with it, in the order it would find it: the
// header, the table and the names; for a compressed archive its whole stream
// (every copy inside what was produced, the length against the announced
// size); every entry's data inside the stored archive; every name one that a
// file may be made for on Windows (not unsafe, not a folder's, no character
// that Windows refuses, not a file where another entry needs a folder).
// Memory stays the same whatever the archive's size.
//
// APK_OK, or the first fault's code, message and reason. "Can't write %s\n"
// is given the entry's name, since no target folder is involved.
int32_t VerifyApk(const std::string& path, ArchiveFailure& failure);

// The reasons given for names that only Windows refuses, which the native file
// system would take: a character such as "?" or a control character, and a
// last component of nothing but dots and blanks (Windows drops them, leaving
// the folder's own name).
extern const char kRefusedByWindows[];
extern const char kNoFileNameOnWindows[];
