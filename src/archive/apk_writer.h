#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Making archives, for the people who build distributions.

// Told now and then how far long work has come: done of total units.
using ProgressReport = std::function<void(int64_t done, int64_t total)>;

struct ArchiveSource {
  std::string name;  // as stored: relative, backslash separators
  std::string path;  // where the bytes are read from
  int32_t accessTime = 0;
  int32_t modifyTime = 0;
};

// Every file below folder, in the byte order of the names, with its times.
// False with a message when the folder cannot be read or holds nothing the
// format can take (no file, more than 1024, a name of 512 bytes or more).
bool CollectArchiveSources(const std::string& folder, std::vector<ArchiveSource>& sources,
                           std::string& message);

// The stored archive of the sources: header, table, names, then the files'
// bytes in table order. False with a message when a file cannot be read or the
// archive would pass the format's 2 GiB.
// Reports the files read.
bool BuildStoredArchive(const std::vector<ArchiveSource>& sources, std::string& archive,
                        std::string& message, const ProgressReport& progress = ProgressReport());

// Writes bytes to a new file; false with a message.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& message);
