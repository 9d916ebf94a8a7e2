/*
 * Reads an archive's table and names without extracting, and checks the rest of its bytes.
 * ReadTableAndNames pulls pieces through a TableSource, which either reads a file directly or
 * decodes a token stream on demand, so one parser serves both variants. A source remembers why a
 * read gave false, and its Failure turns that state into a message and code. ReadToEnd and
 * DecodeRest carry on from where the table reading stopped, and FindDataOutside compares the
 * entries with a stored archive's size.
 */
#include "archive/archive_reader.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/system_error.h"

namespace {

constexpr char kPrefixTooLarge[] = "Names too large to list in %s";

// The format is kept as a pointer, so it must outlive the failure; the constants passed here do.
ArchiveFailure Described(const char* format, const std::string& text, const FailureReason& reason) {
  ArchiveFailure failure;
  failure.format = format;
  failure.text = text;
  failure.reason = reason;
  return failure;
}

}  // namespace

bool StoredTableSource::ReadExactly(void* buffer, size_t size) {
  const int64_t got = file_.Read(buffer, size);
  // The error is saved at once because Failure is asked later. 0 after a short read means the file
  // simply ended.
  systemError_ = got < 0 ? LastSystemError() : 0;
  // Bytes of a short read count too, so the report names the true end: 4 bytes of magic, then 3 of
  // the 8 asked for, gives byte 7.
  if (got > 0) position_ += got;
  return got == static_cast<int64_t>(size);
}

int32_t StoredTableSource::Failure(const char* part, ArchiveFailure& failure) const {
  FailureReason reason;
  reason.systemError = systemError_;
  if (systemError_ == 0) reason.detail = EndedReason(position_, part);
  failure = Described(apk_message::kIoError, path_, reason);
  return APK_ERR_IO;
}

int32_t StoredTableSource::ReadToEnd(int64_t& size, ArchiveFailure& failure) {
  std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[APK_BLOCK]);
  if (!block) {
    failure = Described(apk_message::kOutOfMemory, std::string(), FailureReason());
    return APK_ERR_MEMORY;
  }
  for (;;) {
    const int64_t got = file_.Read(block.get(), APK_BLOCK);
    if (got < 0) {
      failure = Described(apk_message::kIoError, path_, FailureReason::System());
      return APK_ERR_IO;
    }
    position_ += got;
    // A short block marks the end. The count goes on from the table reading, so it is the whole
    // file's size if the source began at byte 0.
    if (got < static_cast<int64_t>(APK_BLOCK)) break;
  }
  size = position_;
  return APK_OK;
}

// The order matters: the header is read into the allocated buffer, and the escape byte follows the
// size, so it must be read before the first token.
int32_t DecodedTableSource::Open(ArchiveFailure& failure) {
  if (!input_.Allocate()) {
    failure = Described(apk_message::kNoBuffers, std::string(), FailureReason());
    return APK_ERR_MEMORY;
  }
  if (!input_.Open(path_)) {
    failure = Described(apk_message::kCantRead, path_, FailureReason::System());
    return APK_ERR_OPEN;
  }
  int32_t announced = 0;
  if (!input_.ReadHeader(announced)) {
    failure =
        Described(apk_message::kNotValid, path_, FailureReason::Because(NotCompressedReason()));
    return APK_ERR_FORMAT;
  }
  unpackedSize_ = announced;
  input_.ReadEscape();
  return APK_OK;
}

bool DecodedTableSource::ReadExactly(void* buffer, size_t size) {
  // Once stopped, the source stays stopped, and the first reason is the one Failure reports.
  if (stopped_ != kNone) return false;
  // Testing size alone first keeps a huge size from wrapping the sum. With keep_ 100 and read_ 90,
  // asking for 20 stops here before any token is taken.
  if (size > keep_ || read_ + size > keep_) return Stop(kTooLarge);
  // Tokens need not end where a request does; surplus bytes stay in decoded_ for the next read.
  while (decoded_.size() < read_ + size) {
    if (!DecodeMore(true)) return false;
  }
  std::memcpy(buffer, decoded_.data() + read_, size);
  read_ += size;
  return true;
}

// The same checks as the unpacking's, in the same order, so that both find the
// same fault in a stream.
bool DecodedTableSource::DecodeMore(bool keep) {
  if (!input_.Next(last_, 4096)) return Stop(kEnded);
  const bool copy = last_.kind == ApkToken::kCopy;
  const int64_t adds = static_cast<int64_t>(copy ? last_.length : last_.count);
  // A copy's source must end at or before produced_: with 100 bytes produced, 20 bytes from offset
  // 90 would end at 110 and are refused. So a copy never reads its own output.
  if (copy && (produced_ + adds > unpackedSize_ || last_.offset + adds > produced_)) {
    return Stop(kBadCopy);
  }
  if (!copy && produced_ + adds > unpackedSize_) return Stop(kOverrun);
  if (keep) {
    try {
      switch (last_.kind) {
        case ApkToken::kLiterals:
          decoded_.append(reinterpret_cast<const char*>(last_.literals), last_.count);
          break;
        case ApkToken::kRun:
          decoded_.append(last_.count, static_cast<char>(last_.byte));
          break;
        case ApkToken::kCopy:
          // The offset counts from the start of the stream and serves as an index only because
          // every token so far was kept. That holds since DecodeRest, which keeps nothing, leaves
          // the source stopped.
          decoded_.append(decoded_, static_cast<size_t>(last_.offset), last_.length);
          break;
      }
    } catch (const std::bad_alloc&) {
      return Stop(kNoMemory);
    }
  }
  // Counted only after all checks, so after a stop produced_ is where the refused token would have
  // begun, as the reasons report it.
  produced_ += adds;
  return true;
}

// Damage gets the unpacking's codes: APK_ERR_FORMAT for a bad copy, APK_ERR_IO for a stream too
// long or too short.
int32_t DecodedTableSource::Failure(const char* part, ArchiveFailure& failure) const {
  switch (stopped_) {
    case kBadCopy:
      failure = Described(
          apk_message::kBadEscape, path_,
          FailureReason::Because(BadCopyReason(last_.offset, static_cast<int64_t>(last_.length),
                                               produced_, unpackedSize_)));
      return APK_ERR_FORMAT;
    case kOverrun:
      failure = Described(apk_message::kIncomplete, std::string(),
                          FailureReason::Because(OverrunReason(unpackedSize_)));
      return APK_ERR_IO;
    case kTooLarge:
      failure = Described(kPrefixTooLarge, path_, FailureReason());
      return APK_ERR_MEMORY;
    case kNoMemory:
      failure = Described(apk_message::kOutOfMemory, std::string(), FailureReason());
      return APK_ERR_MEMORY;
    default:
      break;
  }
  // The stream ended: short of its announced size, or whole with the stored
  // archive inside it cut short.
  if (produced_ != unpackedSize_) {
    failure = Described(apk_message::kIncomplete, std::string(),
                        FailureReason::Because(ShortStreamReason(produced_, unpackedSize_)));
    return APK_ERR_IO;
  }
  failure =
      Described(apk_message::kIoError, path_, FailureReason::Because(EndedReason(produced_, part)));
  return APK_ERR_IO;
}

// A read refused for the limit consumed no token, so decoding resumes without a gap. After any
// other stop the loop does not run, and the earlier outcome decides the result.
int32_t DecodedTableSource::DecodeRest(ArchiveFailure& failure) {
  // Whatever was kept, the limit of it is no fault of the stream.
  if (stopped_ == kTooLarge) stopped_ = kNone;
  while (stopped_ == kNone) DecodeMore(false);
  if (stopped_ == kEnded && produced_ == unpackedSize_) return APK_OK;
  return Failure("the stream", failure);
}

int32_t ReadTableAndNames(TableSource& source, ApkDirectory& directory, ArchiveFailure& failure) {
  unsigned char header[APK_HEADER_SIZE];
  // The magic is read alone so that a short foreign file is told apart from a truncated archive: 6
  // bytes beginning otherwise give the bad header message, not an early end.
  if (!source.ReadExactly(header, 4)) return source.Failure("the header", failure);
  if (std::memcmp(header, APK_STORED_MAGIC, 4) != 0) {
    failure = Described(apk_message::kBadHeader, std::string(),
                        FailureReason::Because(NotStoredReason()));
    return APK_ERR_FORMAT;
  }
  if (!source.ReadExactly(header + 4, 8)) return source.Failure("the header", failure);
  int32_t count = 0;
  ParseStoredCounts(header + 4, directory.totalSize, count);
  // This must come before the table is read: a larger count would overrun records, and a negative
  // one would become a huge size in the cast.
  if (count < 1 || count > APK_MAX_ENTRIES) {
    failure = Described(apk_message::kBadCount, std::string(),
                        FailureReason::Because(CountReason(count)));
    return APK_ERR_FORMAT;
  }
  unsigned char records[APK_RECORD_SIZE * APK_MAX_ENTRIES];
  if (!source.ReadExactly(records, APK_RECORD_SIZE * static_cast<size_t>(count)))
    return source.Failure("the table", failure);
  ParseEntryTable(records, count, directory.entries);
  switch (ReadEntryNames(source, directory.entries)) {
    case NameRead::kOk:
      return APK_OK;
    case NameRead::kShort:
      return source.Failure("the names", failure);
    case NameRead::kNoMemory:
      break;
  }
  failure = Described(apk_message::kOutOfMemory, std::string(), FailureReason());
  return APK_ERR_MEMORY;
}

int32_t OpenArchive(const std::string& path, BinaryFile& file, bool& compressed,
                    ArchiveFailure& failure) {
  if (!file.OpenForReading(path)) {
    failure = Described(apk_message::kCantRead, path, FailureReason::System());
    return APK_ERR_OPEN;
  }
  char magic[4] = {};
  // A file shorter than 4 bytes is no failure here; it counts as not compressed, and reading its
  // header finds the fault.
  compressed = file.Read(magic, 4) == 4 && std::memcmp(magic, APK_COMPRESSED_MAGIC, 4) == 0;
  // StoredTableSource counts its position from 0, so the file has to stand at its start again.
  file.Seek(0);
  return APK_OK;
}

// Entries are tried in table order. For a compressed archive, archiveSize has to be the size of
// the stored archive inside, since the offsets refer to that.
int32_t FindDataOutside(const std::vector<ApkEntry>& entries, int64_t archiveSize,
                        const std::string& path, ArchiveFailure& failure) {
  for (const ApkEntry& entry : entries) {
    const DataPlace place = PlaceOfData(entry, archiveSize);
    if (place == DataPlace::kInside) continue;
    // Neither message below carries the entry's name, so the reason does.
    const FailureReason reason = FailureReason::Because(
        OutsideReason(entry.dataOffset, entry.dataSize, archiveSize), entry.name);
    if (place == DataPlace::kBeforeStart) {
      failure = Described(apk_message::kSeekError, std::string(), reason);
    } else {
      failure = Described(apk_message::kIoError, path, reason);
    }
    return APK_ERR_IO;
  }
  return APK_OK;
}
