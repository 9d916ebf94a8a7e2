#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/apk_format.h"

// The table and names of an archive of either variant, read without extracting
// anything: a compressed archive is decoded only as far as they reach, in
// memory. Nothing is shown or logged; a failure gives the message that the
// extraction would report (or the listing's own one for names too large to
// decode in memory) and its code.
struct ApkDirectory {
  bool compressed = false;
  int32_t totalSize = 0;
  std::vector<ApkEntry> entries;
};

int32_t ReadApkDirectory(const std::string& path, ApkDirectory& directory, std::string& message);
