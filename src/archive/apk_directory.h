#pragma once

#include <cstdint>
#include <string>

#include "archive/archive_reader.h"

// The table and names of an archive of either variant, read without extracting
// anything: a compressed archive is decoded only as far as they reach, in
// memory. Nothing is shown or logged; a failure gives the message that the
// extraction would report (or the listing's own one for names too large to
// decode in memory), its reason, and its code.
int32_t ReadApkDirectory(const std::string& path, ApkDirectory& directory, ArchiveFailure& failure);
// The same with the message alone.
int32_t ReadApkDirectory(const std::string& path, ApkDirectory& directory, std::string& message);

// The size of the stored archive whose directory was read: its file's, or the
// size that a compressed archive announces. -1 when it cannot be told.
int64_t StoredArchiveSize(const std::string& path, const ApkDirectory& directory);
