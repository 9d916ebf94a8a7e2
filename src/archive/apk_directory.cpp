#include "archive/apk_directory.h"

#include <cstring>
#include <new>

#include "archive/compressed_input.h"
#include "platform/binary_file.h"

namespace {

// The decoded start of a compressed archive is kept whole, since its copies may
// reach back anywhere; names of a few hundred bytes need little, and this much
// is refused.
constexpr size_t kMaxDecodedPrefix = size_t{64} << 20;
constexpr char kPrefixTooLarge[] = "Names too large to list in %s";

class ArchiveSource : public NameSource {
 public:
  virtual int32_t Failure(std::string& message) const = 0;
};

class StoredSource : public ArchiveSource {
 public:
  StoredSource(BinaryFile& file, const std::string& path) : file_(file), path_(path) {}
  bool ReadExactly(void* buffer, size_t size) override {
    return file_.Read(buffer, size) == static_cast<int64_t>(size);
  }
  int32_t Failure(std::string& message) const override {
    message = FormatArchiveMessage(apk_message::kIoError, path_);
    return APK_ERR_IO;
  }

 private:
  BinaryFile& file_;
  const std::string& path_;
};

class DecodedSource : public ArchiveSource {
 public:
  explicit DecodedSource(const std::string& path) : path_(path) {}

  bool Open(std::string& message, int32_t& code) {
    if (!input_.Allocate()) {
      message = apk_message::kNoBuffers;
      code = APK_ERR_MEMORY;
      return false;
    }
    if (!input_.Open(path_)) {
      message = FormatArchiveMessage(apk_message::kCantRead, path_);
      code = APK_ERR_OPEN;
      return false;
    }
    if (!input_.ReadHeader(unpackedSize_)) {
      message = FormatArchiveMessage(apk_message::kNotValid, path_);
      code = APK_ERR_FORMAT;
      return false;
    }
    input_.ReadEscape();
    return true;
  }

  bool ReadExactly(void* buffer, size_t size) override {
    if (failure_) return false;
    if (size > kMaxDecodedPrefix || read_ + size > kMaxDecodedPrefix) {
      failure_ = kTooLarge;
      return false;
    }
    while (decoded_.size() < read_ + size) {
      if (!DecodeMore()) return false;
    }
    std::memcpy(buffer, decoded_.data() + read_, size);
    read_ += size;
    return true;
  }

  int32_t Failure(std::string& message) const override {
    switch (failure_) {
      case kBadCopy:
        message = FormatArchiveMessage(apk_message::kBadEscape, path_);
        return APK_ERR_FORMAT;
      case kTooLarge:
        message = FormatArchiveMessage(kPrefixTooLarge, path_);
        return APK_ERR_MEMORY;
      case kNoMemory:
        message = apk_message::kOutOfMemory;
        return APK_ERR_MEMORY;
      default:
        message = apk_message::kIncomplete;
        return APK_ERR_IO;
    }
  }

 private:
  enum Stopped { kNone, kEnded, kBadCopy, kTooLarge, kNoMemory };

  bool DecodeMore() {
    ApkToken token;
    if (!input_.Next(token, 4096)) return Stop(kEnded);
    const size_t produced = decoded_.size();
    const size_t adds = token.kind == ApkToken::kCopy ? token.length : token.count;
    if (static_cast<int64_t>(produced + adds) > unpackedSize_) {
      return Stop(token.kind == ApkToken::kCopy ? kBadCopy : kEnded);
    }
    try {
      switch (token.kind) {
        case ApkToken::kLiterals:
          decoded_.append(reinterpret_cast<const char*>(token.literals), token.count);
          break;
        case ApkToken::kRun:
          decoded_.append(token.count, static_cast<char>(token.byte));
          break;
        case ApkToken::kCopy:
          if (token.offset + static_cast<int64_t>(token.length) > static_cast<int64_t>(produced)) {
            return Stop(kBadCopy);
          }
          decoded_.append(decoded_, static_cast<size_t>(token.offset), token.length);
          break;
      }
    } catch (const std::bad_alloc&) {
      return Stop(kNoMemory);
    }
    return true;
  }
  bool Stop(Stopped failure) {
    failure_ = failure;
    return false;
  }

  const std::string& path_;
  CompressedInput input_;
  int32_t unpackedSize_ = 0;
  std::string decoded_;
  size_t read_ = 0;
  Stopped failure_ = kNone;
};

int32_t ReadTableAndNames(ArchiveSource& source, ApkDirectory& directory, std::string& message) {
  unsigned char header[APK_HEADER_SIZE];
  if (!source.ReadExactly(header, 4)) return source.Failure(message);
  if (std::memcmp(header, APK_STORED_MAGIC, 4) != 0) {
    message = apk_message::kBadHeader;
    return APK_ERR_FORMAT;
  }
  if (!source.ReadExactly(header + 4, 8)) return source.Failure(message);
  int32_t count = 0;
  ParseStoredCounts(header + 4, directory.totalSize, count);
  if (count < 1 || count > APK_MAX_ENTRIES) {
    message = apk_message::kBadCount;
    return APK_ERR_FORMAT;
  }
  unsigned char records[APK_RECORD_SIZE * APK_MAX_ENTRIES];
  if (!source.ReadExactly(records, APK_RECORD_SIZE * static_cast<size_t>(count)))
    return source.Failure(message);
  ParseEntryTable(records, count, directory.entries);
  switch (ReadEntryNames(source, directory.entries)) {
    case NameRead::kOk:
      return APK_OK;
    case NameRead::kShort:
      return source.Failure(message);
    case NameRead::kNoMemory:
      message = apk_message::kOutOfMemory;
      return APK_ERR_MEMORY;
  }
  return APK_OK;
}

}  // namespace

int32_t ReadApkDirectory(const std::string& path, ApkDirectory& directory, std::string& message) {
  directory = ApkDirectory();
  BinaryFile file;
  if (!file.OpenForReading(path)) {
    message = FormatArchiveMessage(apk_message::kCantRead, path);
    return APK_ERR_OPEN;
  }
  char magic[4] = {};
  const bool compressed =
      file.Read(magic, 4) == 4 && std::memcmp(magic, APK_COMPRESSED_MAGIC, 4) == 0;
  if (!compressed) {
    file.Seek(0);
    StoredSource source(file, path);
    return ReadTableAndNames(source, directory, message);
  }
  file.Close();
  directory.compressed = true;
  DecodedSource source(path);
  int32_t code = APK_OK;
  if (!source.Open(message, code)) return code;
  return ReadTableAndNames(source, directory, message);
}
