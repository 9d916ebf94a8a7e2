/*
 * Turns a folder tree into a stored archive held in memory, and writes finished bytes to disk.
 * CollectArchiveSources walks the tree, sorts what it finds and checks the names;
 * BuildStoredArchive keeps the order of the list it is given and lays out header, table, names and
 * data. The functions share no state beyond the source list and the strings handed from one to the
 * next, and stop with a message at the first failure. Name lengths are checked only while
 * collecting, so a list made by other means has to respect the limit already.
 */
#include "archive/apk_writer.h"

#include <algorithm>
#include <climits>

#include "archive/apk_format.h"
#include "platform/binary_file.h"
#include "platform/file_system.h"
#include "platform/system_error.h"

namespace {

// The system's reason for the call that has just failed, in brackets.
std::string SystemReason() {
  // Taken before the text is built, since a later system call may replace the last error; 0 adds
  // nothing to the message.
  const int error = LastSystemError();
  return error != 0 ? " (" + SystemErrorText(error) + ")" : std::string();
}

// Times outside 32 bits are pinned to the nearer end instead of wrapping: 2147483648 becomes
// 2147483647.
int32_t ClampTime(int64_t seconds) {
  return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, seconds)));
}

// Depth first. The prefix is the path relative to the root, ending in a backslash, so b.txt in
// folder a is stored as a\b.txt. On false, sources keeps what was gathered so far.
bool Collect(const std::string& folder, const std::string& prefix,
             std::vector<ArchiveSource>& sources, std::string& message, int depth) {
  // The root has depth 0, so 64 levels below it are accepted and the next one ends the recursion.
  if (depth > 64) {
    message = "Folders nested too deeply below " + folder;
    return false;
  }
  // The loop below has no failure branch of its own for the listing, so a missing folder is caught
  // here.
  if (!PathExists(folder)) {
    message = "Cannot read folder " + folder + SystemReason();
    return false;
  }
  for (const FindEntry& entry : FindEntries(folder + "\\*")) {
    if (entry.name == "." || entry.name == "..") continue;
    const std::string path = folder + "\\" + entry.name;
    const std::string name = prefix + entry.name;
    if (entry.isFolder) {
      if (!Collect(path, name + "\\", sources, message, depth + 1)) return false;
      continue;
    }
    ArchiveSource source;
    source.name = name;
    source.path = path;
    int64_t accessTime = 0, modifyTime = 0;
    if (!GetFileTimes(path, accessTime, modifyTime)) {
      message = "Cannot read " + path + SystemReason();
      return false;
    }
    source.accessTime = ClampTime(accessTime);
    source.modifyTime = ClampTime(modifyTime);
    sources.push_back(source);
    // Tested after each file, so a huge tree stops at the first file too many instead of being
    // walked to its end.
    if (sources.size() > static_cast<size_t>(APK_MAX_ENTRIES)) {
      message = "More than " + std::to_string(APK_MAX_ENTRIES) + " files below " + folder;
      return false;
    }
  }
  return true;
}

bool ReadSource(const std::string& path, std::string& bytes) {
  BinaryFile file;
  if (!file.OpenForReading(path)) return false;
  bytes.clear();
  char block[65536];
  for (;;) {
    const int64_t got = file.Read(block, sizeof block);
    if (got < 0) return false;
    bytes.append(block, static_cast<size_t>(got));
    // A short block means the end of the file. A file of exactly 65536 bytes takes a second read,
    // which gives 0 and appends nothing.
    if (got < static_cast<int64_t>(sizeof block)) return true;
  }
}

}  // namespace

bool CollectArchiveSources(const std::string& folder, std::vector<ArchiveSource>& sources,
                           std::string& message) {
  sources.clear();
  std::string root = folder;
  while (root.size() > 1 && root.back() == '\\') root.pop_back();
  if (!Collect(root, "", sources, message, 0)) return false;
  if (sources.empty()) {
    message = "No files below " + folder;
    return false;
  }
  // Listing order depends on the file system; sorting by bytes makes the table order follow from
  // the names alone ("B" comes before "a").
  std::sort(sources.begin(), sources.end(),
            [](const ArchiveSource& a, const ArchiveSource& b) { return a.name < b.name; });
  for (const ArchiveSource& source : sources) {
    // The added 1 is the terminating zero, which is stored and counted with the name.
    if (source.name.size() + 1 > APK_PATH_LIMIT) {
      message = "Name too long for an archive: " + source.name;
      return false;
    }
  }
  return true;
}

bool BuildStoredArchive(const std::vector<ArchiveSource>& sources, std::string& archive,
                        std::string& message, const ProgressReport& progress) {
  const size_t count = sources.size();
  if (count < 1 || count > static_cast<size_t>(APK_MAX_ENTRIES)) {
    message = "An archive holds 1 to " + std::to_string(APK_MAX_ENTRIES) + " files";
    return false;
  }
  size_t namesSize = 0;
  for (const ArchiveSource& source : sources) namesSize += source.name.size() + 1;
  const size_t dataStart = APK_HEADER_SIZE + APK_RECORD_SIZE * count + namesSize;

  // The front part's size is known before any file is read, so it is reserved as zeros and filled
  // in once the sizes are known.
  archive.assign(dataStart, '\0');
  std::string bytes;
  std::vector<int32_t> sizes;
  for (const ArchiveSource& source : sources) {
    if (!ReadSource(source.path, bytes)) {
      message = "Cannot read " + source.path + SystemReason();
      return false;
    }
    // Tested before appending. The limit covers header, table and names too, which keeps the
    // 32-bit casts of sizes and offsets exact.
    if (archive.size() + bytes.size() > static_cast<size_t>(INT32_MAX)) {
      message = "The files do not fit in an archive (2 GiB at most)";
      return false;
    }
    sizes.push_back(static_cast<int32_t>(bytes.size()));
    archive += bytes;
    if (progress) progress(static_cast<int64_t>(sizes.size()), static_cast<int64_t>(count));
  }

  // Taken only now, because the appends above may have moved the string's buffer.
  unsigned char* out = reinterpret_cast<unsigned char*>(&archive[0]);
  std::memcpy(out, APK_STORED_MAGIC, 4);
  // This field counts the files' bytes alone, without header, table and names.
  WriteLe32(out + 4, static_cast<int32_t>(archive.size() - dataStart));
  WriteLe32(out + 8, static_cast<int32_t>(count));
  size_t offset = dataStart;
  size_t nameAt = APK_HEADER_SIZE + APK_RECORD_SIZE * count;
  // Two positions advance together, one through the names and one through the data. Files of 5, 0
  // and 7 bytes get the offsets dataStart, dataStart + 5 and dataStart + 5: an empty file shares
  // its offset with the next.
  for (size_t i = 0; i < count; ++i) {
    unsigned char* record = out + APK_HEADER_SIZE + APK_RECORD_SIZE * i;
    WriteLe32(record, static_cast<int32_t>(offset));
    WriteLe32(record + 4, sizes[i]);
    WriteLe32(record + 8, static_cast<int32_t>(sources[i].name.size() + 1));
    WriteLe32(record + 12, sources[i].accessTime);
    WriteLe32(record + 16, sources[i].modifyTime);
    std::memcpy(out + nameAt, sources[i].name.c_str(), sources[i].name.size() + 1);
    nameAt += sources[i].name.size() + 1;
    offset += static_cast<size_t>(sizes[i]);
  }
  return true;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& message) {
  BinaryFile file;
  // Closing counts as part of the writing. The chain stops at the first step that fails, so the
  // system's reason belongs to that step.
  if (!file.Create(path) || !file.Write(bytes.data(), bytes.size()) || !file.Close()) {
    message = "Cannot write " + path + SystemReason();
    return false;
  }
  return true;
}
