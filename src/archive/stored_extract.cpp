#include <cstring>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "archive/apk_extract.h"
#include "archive/archive_reader.h"
#include "archive/extract_progress.h"
#include "archive/staged_extraction.h"
#include "platform/binary_file.h"
#include "platform/file_system.h"

namespace {

constexpr char kProcessingText[] = "Processing APK files...";
constexpr char kPathTooLong[] = "a path of 512 characters or more";

// The system's reason for the call that just failed, about an entry.
FailureReason WithEntry(const ApkEntry& entry) {
  FailureReason reason = FailureReason::System();
  reason.entry = entry.name;
  return reason;
}

class ArchiveNames : public NameSource {
 public:
  explicit ArchiveNames(std::function<bool(void*, size_t)> read) : read_(std::move(read)) {}
  bool ReadExactly(void* buffer, size_t size) override { return read_(buffer, size); }

 private:
  std::function<bool(void*, size_t)> read_;
};

class StoredExtraction {
 public:
  StoredExtraction(StoredSource& archive, const std::string& archivePath,
                   const std::string& targetFolder)
      : archive_(archive), archivePath_(archivePath), targetFolder_(targetFolder) {}

  int32_t Run();

 private:
  int32_t Fail(int32_t code, const char* format, const std::string& text = std::string(),
               const FailureReason& reason = FailureReason()) {
    ReportArchiveError(format, text, reason);
    return code;
  }
  bool ReadArchive(void* buffer, size_t size);
  // A short read of the archive: the system's error, or where the file ended.
  int32_t FailRead(const char* part, const std::string& entry = std::string()) {
    const FailureReason reason =
        archive_.ReadFailed()
            ? FailureReason::System()
            : FailureReason::Because(
                  "the archive ends at byte " + std::to_string(position_) + ", in " + part, entry);
    return Fail(APK_ERR_IO, apk_message::kIoError, archivePath_, reason);
  }
  int32_t CheckDataInside(const std::vector<ApkEntry>& entries);
  // An entry's bytes, as far as they reach, shown as the copy through one block
  // at a time would show them: a step after each block of the entry.
  void CountCopied(size_t size, int64_t left);
  void MakeEntryFolders(const std::string& name);
  int32_t ExtractEntry(const ApkEntry& entry);

  StoredSource& archive_;
  const std::string& archivePath_;
  const std::string& targetFolder_;
  std::string destination_;
  int64_t position_ = 0;  // of the archive, as far as the reads took it
  int32_t totalSize_ = 0;
  int64_t bytesDone_ = 0;
  int64_t lastStep_ = -1;
  size_t blockFill_ = 0;     // bytes of the entry's current block copied so far
  std::string lastFolders_;  // the folder part of the previous entry's name
};

int32_t StoredExtraction::Run() {
  if (!archive_.Allocate()) return Fail(APK_ERR_MEMORY, apk_message::kOutOfMemory);

  destination_ = targetFolder_;
  if (destination_.empty() || destination_.back() != '\\') destination_ += '\\';
  if (destination_.size() >= APK_PATH_LIMIT)
    return Fail(APK_ERR_OPEN, apk_message::kCantWrite, destination_,
                FailureReason::Because(kPathTooLong));

  if (!archive_.Open())
    return Fail(APK_ERR_OPEN, apk_message::kCantRead, archivePath_, FailureReason::System());
  unsigned char header[APK_HEADER_SIZE];
  if (!ReadArchive(header, 4)) return FailRead("the header");
  if (std::memcmp(header, APK_STORED_MAGIC, 4) != 0)
    return Fail(APK_ERR_FORMAT, apk_message::kBadHeader, std::string(),
                FailureReason::Because(NotStoredReason()));
  if (!ReadArchive(header + 4, 8)) return FailRead("the header");
  int32_t entryCount = 0;
  ParseStoredCounts(header + 4, totalSize_, entryCount);
  if (entryCount < 1 || entryCount > APK_MAX_ENTRIES) {
    return Fail(APK_ERR_FORMAT, apk_message::kBadCount, std::string(),
                FailureReason::Because(CountReason(entryCount)));
  }

  // Room for the files, their clusters and the folders; the figure shown counts
  // the sizes once more, as the unpacking's does for its temporary copy.
  const int64_t needed = int64_t{totalSize_} + 4096 * int64_t{entryCount} + 1000000;
  if (LacksDiskSpace(destination_, needed, int64_t{totalSize_} + 500000)) return APK_ERR_MEMORY;

  MakeFolder(destination_);
  if (!SetCurrentFolder(destination_))
    return Fail(APK_ERR_IO, apk_message::kNoSubfolder, destination_, FailureReason::System());

  std::vector<unsigned char> records;
  std::vector<ApkEntry> entries;
  try {
    records.resize(static_cast<size_t>(entryCount) * APK_RECORD_SIZE);
  } catch (const std::bad_alloc&) {
    return Fail(APK_ERR_MEMORY, apk_message::kOutOfMemory);
  }
  if (!ReadArchive(records.data(), records.size())) return FailRead("the table");
  try {
    ParseEntryTable(records.data(), entryCount, entries);
  } catch (const std::bad_alloc&) {
    return Fail(APK_ERR_MEMORY, apk_message::kOutOfMemory);
  }
  ArchiveNames names([this](void* buffer, size_t size) { return ReadArchive(buffer, size); });
  switch (ReadEntryNames(names, entries)) {
    case NameRead::kOk:
      break;
    case NameRead::kShort:
      return FailRead("the names");
    case NameRead::kNoMemory:
      return Fail(APK_ERR_MEMORY, apk_message::kOutOfMemory);
  }

  const int32_t inside = CheckDataInside(entries);
  if (inside != APK_OK) return inside;

  OpenExtractProgress();
  SetExtractProgressText(kProcessingText);
  for (const ApkEntry& entry : entries) {
    const int32_t result = ExtractEntry(entry);
    if (result != APK_OK) return result;
  }
  return APK_OK;
}

bool StoredExtraction::ReadArchive(void* buffer, size_t size) {
  unsigned char* to = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    const unsigned char* bytes = nullptr;
    const size_t got = archive_.Next(size, bytes);
    if (got == 0) return false;
    std::memcpy(to, bytes, got);
    position_ += static_cast<int64_t>(got);
    to += got;
    size -= got;
  }
  return true;
}

void StoredExtraction::CountCopied(size_t size, int64_t left) {
  while (size > 0) {
    const size_t take = size < APK_BLOCK - blockFill_ ? size : APK_BLOCK - blockFill_;
    blockFill_ += take;
    size -= take;
    if (blockFill_ < APK_BLOCK && (size > 0 || left > 0)) continue;
    bytesDone_ += static_cast<int64_t>(blockFill_);
    blockFill_ = 0;
    if (bytesDone_ >> 15 != lastStep_) {
      lastStep_ = bytesDone_ >> 15;
      StepExtractProgress(bytesDone_ / 3, totalSize_, 66);
    }
  }
}

// Opening an output file empties it: a cut archive, or a table pointing past
// its end, found only at the short read would leave a user's file of that name
// empty. Every entry's bytes are located before the first file is opened, with
// the messages the copy would give.
int32_t StoredExtraction::CheckDataInside(const std::vector<ApkEntry>& entries) {
  const int64_t size = archive_.Length();
  if (size < 0) return APK_OK;  // the copy still finds a short read
  ArchiveFailure failure;
  const int32_t code = FindDataOutside(entries, size, archivePath_, failure);
  if (code != APK_OK) ReportArchiveError(failure.format, failure.text, failure.reason);
  return code;
}

void StoredExtraction::MakeEntryFolders(const std::string& name) {
  const std::string::size_type last = name.rfind('\\');
  const std::string folders = last == std::string::npos ? std::string() : name.substr(0, last + 1);
  // One level at a time from the left, failures ignored (most exist already);
  // the levels the previous entry made are not asked for again.
  std::string::size_type asked = 0;
  for (std::string::size_type slash = folders.find('\\'); slash != std::string::npos;
       slash = folders.find('\\', slash + 1)) {
    if (lastFolders_.compare(0, slash + 1, folders, 0, slash + 1) == 0 &&
        lastFolders_.size() > slash)
      continue;
    // A folder is asked for without the separators that end it, and a run of
    // separators asks once: given "a.." and a separator, Wine makes a folder
    // "a." that no call finds again, so that nothing can remove it, where
    // Windows (and Wine, given "a..") makes "a".
    std::string::size_type end = slash;
    while (end > 0 && (folders[end - 1] == '\\' || folders[end - 1] == '/')) --end;
    if (end == 0 || end == asked) continue;
    asked = end;
    MakeFolder(destination_ + folders.substr(0, end));
  }
  lastFolders_ = folders;
}

int32_t StoredExtraction::ExtractEntry(const ApkEntry& entry) {
  const std::string outputPath = destination_ + entry.name;
  // Nothing is made for a name that could reach outside the destination.
  const char* problem = EntryNameProblem(entry);
  if (!problem && outputPath.size() >= APK_PATH_LIMIT) problem = kPathTooLong;
  if (problem) {
    return Fail(APK_ERR_OPEN, apk_message::kCantWrite, outputPath,
                FailureReason::Because(problem, entry.name));
  }
  MakeEntryFolders(entry.name);
  BinaryFile output;
  if (!output.Create(outputPath)) {
    return Fail(APK_ERR_OPEN, apk_message::kCantWrite, outputPath, WithEntry(entry));
  }
  if (position_ != entry.dataOffset) {
    if (!archive_.Seek(entry.dataOffset))
      return Fail(APK_ERR_IO, apk_message::kSeekError, std::string(), WithEntry(entry));
    position_ = entry.dataOffset;
  }
  blockFill_ = 0;
  for (int64_t remaining = entry.dataSize; remaining > 0;) {
    const size_t want =
        remaining < static_cast<int64_t>(APK_PIECE) ? static_cast<size_t>(remaining) : APK_PIECE;
    const unsigned char* bytes = nullptr;
    const size_t got = archive_.Next(want, bytes);
    if (got == 0) return FailRead("its data", entry.name);
    position_ += static_cast<int64_t>(got);
    if (!output.Write(bytes, got))
      return Fail(APK_ERR_IO, apk_message::kIoError, outputPath, WithEntry(entry));
    remaining -= static_cast<int64_t>(got);
    CountCopied(got, remaining);
  }
  output.SetTimes(entry.accessTime, entry.modifyTime);
  output.Close();
  return APK_OK;
}

}  // namespace

int32_t ExtractStoredFrom(StoredSource& archive, const std::string& archivePath,
                          const std::string& targetFolder) {
  int32_t result;
  {
    StoredExtraction extraction(archive, archivePath, targetFolder);
    result = extraction.Run();
  }
  CloseExtractProgress();
  RestoreSavedFolder();
  return result;
}

int32_t ExtractStoredArchive(const std::string& archivePath, const std::string& targetFolder) {
  FileSource archive(archivePath);
  return ExtractStoredFrom(archive, archivePath, targetFolder);
}
