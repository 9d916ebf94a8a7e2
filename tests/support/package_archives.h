#pragma once

#include <string>
#include <vector>

#include "archive/apk_compressor.h"
#include "support/apk_fixtures.h"
#include "support/temp_folder.h"

// A package's archive written below a test's folder, stored or compressed by
// the program's own compressor; its path.
inline std::string WritePackageArchive(const TempFolder& folder, const std::string& relative,
                                       const std::vector<apk_fixture::Entry>& entries,
                                       bool compressed) {
  std::string bytes = apk_fixture::Stored(entries);
  if (compressed) {
    bytes = CompressArchive(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  }
  return folder.Write(relative, bytes);
}
