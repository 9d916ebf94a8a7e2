#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "archive/apk_archive.h"
#include "archive/extract_progress.h"
#include "platform/binary_file.h"
#include "platform/paths.h"

namespace {

constexpr char kUnpackingText[] = "Unpacking APK files...";

// The longest token: escape, K, four offset bytes, two length bytes.
constexpr size_t kLongestToken = 8;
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

  // Input: the archive through a buffer of one block; bytes asked for after the
  // end of the file read as 0.
  void Refill();
  bool InputLeft() {
    if (end_ - pos_ < kLongestToken && !atEnd_) Refill();
    return pos_ < end_;
  }
  unsigned char NextHeaderByte() {
    InputLeft();
    return in_[pos_++];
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
  BinaryFile archive_;
  BinaryFile output_;
  std::unique_ptr<unsigned char[]> in_;
  std::unique_ptr<unsigned char[]> ring_;
  std::unique_ptr<unsigned char[]> copy_;  // one copy's bytes that come from the file
  size_t pos_ = 0;
  size_t end_ = 0;
  bool atEnd_ = false;
  int64_t unpackedSize_ = 0;
  int64_t produced_ = 0;
  int64_t written_ = 0;  // always a whole number of blocks until the last write
  int64_t lastStep_ = -1;
};

void Unpacker::Refill() {
  const size_t left = end_ - pos_;
  std::memmove(in_.get(), in_.get() + pos_, left);
  pos_ = 0;
  const int64_t got = archive_.Read(in_.get() + left, APK_BLOCK);
  // A read error ends the input as the end of the file would.
  const size_t taken = got > 0 ? static_cast<size_t>(got) : 0;
  end_ = left + taken;
  if (taken < APK_BLOCK) atEnd_ = true;
  std::memset(in_.get() + end_, 0, kLongestToken);
}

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
  in_.reset(new (std::nothrow) unsigned char[APK_BLOCK + kLongestToken + kLongestToken]);
  ring_.reset(new (std::nothrow) unsigned char[kRing]);
  copy_.reset(new (std::nothrow) unsigned char[APK_MAX_COPY]);
  if (!in_ || !ring_ || !copy_) return Fail(APK_ERR_MEMORY, apk_message::kNoBuffers);

  if (!output_.Create(outputPath_)) return Fail(APK_ERR_OPEN, apk_message::kCantWrite, outputPath_);
  if (!archive_.OpenForReading(archivePath_))
    return Fail(APK_ERR_OPEN, apk_message::kCantRead, archivePath_);

  Refill();
  if (end_ < 4 || std::memcmp(in_.get(), APK_COMPRESSED_MAGIC, 4) != 0) {
    return Fail(APK_ERR_FORMAT, apk_message::kNotValid, archivePath_);
  }
  pos_ = 4;
  unsigned char size[4];
  for (unsigned char& byte : size) byte = NextHeaderByte();
  unpackedSize_ = ReadLe32(size);

  // Room for the temporary stored archive and the files taken from it.
  const int64_t needed = 2 * unpackedSize_ + 1000000;
  if (LacksDiskSpace(FolderOfPath(outputPath_), needed, 500000)) return APK_ERR_MEMORY;

  OpenExtractProgress();
  SetExtractProgressText(kUnpackingText);
  const unsigned char escape = NextHeaderByte();

  while (InputLeft()) {
    const unsigned char* at = in_.get() + pos_;
    // Literals up to the next escape, in steps that keep the progress reports
    // at every 32 KiB of output.
    const size_t toStep = 32768 - static_cast<size_t>(produced_ & 32767);
    const size_t scan = std::min(end_ - pos_, toStep);
    const void* found = std::memchr(at, escape, scan);
    const size_t literals =
        found ? static_cast<size_t>(static_cast<const unsigned char*>(found) - at) : scan;
    if (literals > 0) {
      // Output beyond the announced size stops at once: a small archive must
      // not fill the disk before the count is compared at the end.
      if (produced_ + static_cast<int64_t>(literals) > unpackedSize_) {
        return Fail(APK_ERR_IO, apk_message::kIncomplete);
      }
      if (!Append(at, literals)) return Fail(APK_ERR_IO, apk_message::kWriteError, outputPath_);
      pos_ += literals;
      ReportStep();
      continue;
    }

    const unsigned char kind = at[1];
    if (kind == escape) {
      if (produced_ + 1 > unpackedSize_) return Fail(APK_ERR_IO, apk_message::kIncomplete);
      if (!Append(&escape, 1)) return Fail(APK_ERR_IO, apk_message::kWriteError, outputPath_);
      pos_ += 2;
    } else if (kind >= 10) {
      const size_t count = kind - 5u;
      if (produced_ + static_cast<int64_t>(count) > unpackedSize_) {
        return Fail(APK_ERR_IO, apk_message::kIncomplete);
      }
      if (!AppendRun(at[2], count)) return Fail(APK_ERR_IO, apk_message::kWriteError, outputPath_);
      pos_ += 3;
    } else {
      const size_t offsetBytes = kind % 5 == 0 ? 1 : kind % 5;
      const size_t lengthBytes = kind < 5 ? 1 : 2;
      int64_t offset = 0;
      for (size_t i = 0; i < offsetBytes; ++i) offset |= int64_t{at[2 + i]} << (8 * i);
      size_t length = at[2 + offsetBytes];
      if (lengthBytes == 2) length |= size_t{at[3 + offsetBytes]} << 8;
      pos_ += 2 + offsetBytes + lengthBytes;
      if (produced_ + static_cast<int64_t>(length) > unpackedSize_ ||
          offset + static_cast<int64_t>(length) > produced_) {
        return Fail(APK_ERR_FORMAT, apk_message::kBadEscape, archivePath_);
      }
      if (length > 0) {
        const int32_t copied = Copy(offset, length);
        if (copied != APK_OK) return copied;
      }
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
