#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "archive/apk_archive.h"
#include "archive/compressed_input.h"
#include "archive/extract_progress.h"
#include "platform/binary_file.h"
#include "platform/paths.h"

namespace {

constexpr char kUnpackingText[] = "Unpacking APK files...";

// The output is kept in a ring of two blocks: a full block is written out while
// the one before it is still in memory, so that every copy from the last
// 2 * APK_BLOCK bytes is served from memory and only older ones read the file.
constexpr size_t kRing = 2 * APK_BLOCK;

class Unpacker {
 public:
  Unpacker(const std::string& archivePath, const std::string& outputPath)
      : archivePath_(archivePath), outputPath_(outputPath) {}

  int32_t Run();

 private:
  int32_t Fail(int32_t code, const char* format, const std::string& text = std::string()) {
    ReportArchiveError(format, text);
    return code;
  }

  // Output: false when the block could not be written.
  bool FlushBlock() {
    if (!output_.WriteAt(written_, ring_.get() + (written_ & (kRing - 1)), APK_BLOCK)) return false;
    written_ += APK_BLOCK;
    return true;
  }
  bool Append(const unsigned char* bytes, size_t size);
  bool AppendRun(unsigned char byte, size_t count);
  int32_t Copy(int64_t offset, size_t length);
  void ReportStep() {
    if (produced_ >> 15 == lastStep_) return;
    lastStep_ = produced_ >> 15;
    StepExtractProgress(2 * produced_ / 3, unpackedSize_, 0);
  }

  const std::string& archivePath_;
  const std::string& outputPath_;
  CompressedInput input_;
  BinaryFile output_;
  std::unique_ptr<unsigned char[]> ring_;
  std::unique_ptr<unsigned char[]> copy_;  // one copy's bytes that come from the file
  int64_t unpackedSize_ = 0;
  int64_t produced_ = 0;
  int64_t written_ = 0;  // always a whole number of blocks until the last write
  int64_t lastStep_ = -1;
};

bool Unpacker::Append(const unsigned char* bytes, size_t size) {
  while (size > 0) {
    if (produced_ - written_ == static_cast<int64_t>(APK_BLOCK) && !FlushBlock()) return false;
    // written_ is a whole number of blocks, so the free part of the current
    // block lies in one piece of the ring.
    const size_t room = APK_BLOCK - static_cast<size_t>(produced_ - written_);
    const size_t piece = size < room ? size : room;
    std::memcpy(ring_.get() + (produced_ & (kRing - 1)), bytes, piece);
    produced_ += static_cast<int64_t>(piece);
    bytes += piece;
    size -= piece;
  }
  return true;
}

bool Unpacker::AppendRun(unsigned char byte, size_t count) {
  while (count > 0) {
    if (produced_ - written_ == static_cast<int64_t>(APK_BLOCK) && !FlushBlock()) return false;
    const size_t room = APK_BLOCK - static_cast<size_t>(produced_ - written_);
    const size_t piece = count < room ? count : room;
    std::memset(ring_.get() + (produced_ & (kRing - 1)), byte, piece);
    produced_ += static_cast<int64_t>(piece);
    count -= piece;
  }
  return true;
}

// The source lies wholly before produced_ (checked by the caller), so it never
// overlaps the bytes being appended.
int32_t Unpacker::Copy(int64_t offset, size_t length) {
  const int64_t inMemory = produced_ - static_cast<int64_t>(kRing);
  if (offset >= inMemory) {
    // Piece by piece inside the ring; a piece overwrites only slots of bytes
    // older than any source byte still to come.
    for (int64_t from = offset; length > 0;) {
      if (produced_ - written_ == static_cast<int64_t>(APK_BLOCK) && !FlushBlock()) {
        return Fail(APK_ERR_IO, apk_message::kFlushForCopy, outputPath_);
      }
      const size_t room = APK_BLOCK - static_cast<size_t>(produced_ - written_);
      const size_t fromSlot = static_cast<size_t>(from & (kRing - 1));
      const size_t piece = std::min({length, room, kRing - fromSlot});
      std::memmove(ring_.get() + (produced_ & (kRing - 1)), ring_.get() + fromSlot, piece);
      produced_ += static_cast<int64_t>(piece);
      from += static_cast<int64_t>(piece);
      length -= piece;
    }
    return APK_OK;
  }
  // Older bytes: what has been written comes back in one positioned read, the
  // rest (still in the ring, since less than a block is unwritten) follows it.
  const int64_t fromFileEnd = std::min(offset + static_cast<int64_t>(length), written_);
  const size_t fromFile = static_cast<size_t>(fromFileEnd - offset);
  const int64_t got = output_.ReadAt(offset, copy_.get(), fromFile);
  if (got < 0) return Fail(APK_ERR_IO, apk_message::kCopySeek, archivePath_);
  if (got != static_cast<int64_t>(fromFile))
    return Fail(APK_ERR_IO, apk_message::kIoError, archivePath_);
  for (size_t done = fromFile; done < length;) {
    const size_t slot = static_cast<size_t>((offset + static_cast<int64_t>(done)) & (kRing - 1));
    const size_t piece = std::min(length - done, kRing - slot);
    std::memcpy(copy_.get() + done, ring_.get() + slot, piece);
    done += piece;
  }
  if (!Append(copy_.get(), length))
    return Fail(APK_ERR_IO, apk_message::kFlushForCopy, outputPath_);
  return APK_OK;
}

int32_t Unpacker::Run() {
  ring_.reset(new (std::nothrow) unsigned char[kRing]);
  copy_.reset(new (std::nothrow) unsigned char[APK_MAX_COPY]);
  if (!input_.Allocate() || !ring_ || !copy_) return Fail(APK_ERR_MEMORY, apk_message::kNoBuffers);

  if (!output_.Create(outputPath_)) return Fail(APK_ERR_OPEN, apk_message::kCantWrite, outputPath_);
  if (!input_.Open(archivePath_)) return Fail(APK_ERR_OPEN, apk_message::kCantRead, archivePath_);
  int32_t unpackedSize = 0;
  if (!input_.ReadHeader(unpackedSize))
    return Fail(APK_ERR_FORMAT, apk_message::kNotValid, archivePath_);
  unpackedSize_ = unpackedSize;

  // Room for the temporary stored archive and the files taken from it.
  const int64_t needed = 2 * unpackedSize_ + 1000000;
  if (LacksDiskSpace(FolderOfPath(outputPath_), needed, 500000)) return APK_ERR_MEMORY;

  OpenExtractProgress();
  SetExtractProgressText(kUnpackingText);
  input_.ReadEscape();

  ApkToken token;
  // Literals come in pieces that end at every 32 KiB of output, where the
  // progress is reported, and after the first byte, which reports it first.
  while (input_.Next(token, lastStep_ < 0 ? 1 : 32768 - static_cast<size_t>(produced_ & 32767))) {
    switch (token.kind) {
      case ApkToken::kLiterals:
      case ApkToken::kRun:
        // Output beyond the announced size stops at once: a small archive must
        // not fill the disk before the count is compared at the end.
        if (produced_ + static_cast<int64_t>(token.count) > unpackedSize_) {
          return Fail(APK_ERR_IO, apk_message::kIncomplete);
        }
        if (token.kind == ApkToken::kLiterals ? !Append(token.literals, token.count)
                                              : !AppendRun(token.byte, token.count)) {
          return Fail(APK_ERR_IO, apk_message::kWriteError, outputPath_);
        }
        break;
      case ApkToken::kCopy:
        if (produced_ + static_cast<int64_t>(token.length) > unpackedSize_ ||
            token.offset + static_cast<int64_t>(token.length) > produced_) {
          return Fail(APK_ERR_FORMAT, apk_message::kBadEscape, archivePath_);
        }
        if (token.length > 0) {
          const int32_t copied = Copy(token.offset, token.length);
          if (copied != APK_OK) return copied;
        }
        break;
    }
    ReportStep();
  }

  const size_t buffered = static_cast<size_t>(produced_ - written_);
  if (buffered > 0 &&
      !output_.WriteAt(written_, ring_.get() + (written_ & (kRing - 1)), buffered)) {
    return Fail(APK_ERR_IO, apk_message::kWriteError, outputPath_);
  }
  written_ = produced_;
  if (produced_ != unpackedSize_) return Fail(APK_ERR_IO, apk_message::kIncomplete);
  return APK_OK;
}

}  // namespace

int32_t UnpackCompressedArchive(const std::string& archivePath, const std::string& outputPath) {
  int32_t result;
  {
    Unpacker unpacker(archivePath, outputPath);
    result = unpacker.Run();
  }
  CloseExtractProgress();
  return result;
}
