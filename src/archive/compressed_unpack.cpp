#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "archive/apk_extract.h"
#include "archive/compressed_input.h"
#include "archive/copy_token.h"
#include "archive/extract_progress.h"
#include "archive/staged_extraction.h"
#include "platform/binary_file.h"
#include "platform/paths.h"

namespace {

constexpr char kUnpackingText[] = "Unpacking APK files...";

// The output is kept in a ring of two blocks: a full block is written out while
// the one before it is still in memory, so that copies from the last two blocks
// (nearly all copies) are served from memory and only older ones read the file.
// The blocks go to the file whole, in one call each.
constexpr size_t kBlock = APK_PIECE > APK_BLOCK ? APK_PIECE : APK_BLOCK;
constexpr size_t kRing = 2 * kBlock;
constexpr int64_t kReserveAhead = int64_t{16} << 20;
// Short literals and copies are moved in one fixed-size piece, which may write
// past their end inside the current block; the oldest bytes of the ring whose
// slots that reaches are left to the file.
constexpr size_t kShort = 32;
constexpr size_t kInMemory = kRing - kShort;

// Bytes before the first escape byte, scanning sixteen at a time where the
// processor compares sixteen at once, else eight (the buffer's padding allows
// reading past the limit). Literals run some thirty bytes between tokens: the
// scan is a third of the decoding.
#if defined(__SSE2__)
inline size_t LiteralsBefore(const unsigned char* at, size_t limit, unsigned char escape) {
  const __m128i pattern = _mm_set1_epi8(static_cast<char>(escape));
  for (size_t i = 0; i < limit; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
    const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern)));
    if (found) return std::min(limit, i + static_cast<size_t>(__builtin_ctz(found)));
  }
  return limit;
}
#else
inline uint64_t Load64(const unsigned char* p) {
  uint64_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

inline size_t LiteralsBefore(const unsigned char* at, size_t limit, unsigned char escape) {
  constexpr uint64_t kLow = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  const uint64_t pattern = kLow * escape;
  for (size_t i = 0; i < limit; i += 8) {
    const uint64_t v = Load64(at + i) ^ pattern;
    const uint64_t zero = (v - kLow) & ~v & kHigh;
    if (zero) return std::min(limit, i + static_cast<size_t>(__builtin_ctzll(zero) >> 3));
  }
  return limit;
}
#endif

class Unpacker {
 public:
  Unpacker(const std::string& archivePath, const std::string& outputPath, BinaryFile& output)
      : archivePath_(archivePath), outputPath_(outputPath), output_(output) {}

  int32_t Run();

 private:
  // Every failed write, seek and open here is one system call's, and each kind
  // of damage has one account, so the reason follows from the message.
  int32_t Fail(int32_t code, const char* format, const std::string& text = std::string()) {
    FailureReason reason = FailureReason::System();
    if (std::strcmp(format, apk_message::kNotValid) == 0) {
      reason = FailureReason::Because(NotCompressedReason());
    } else if (std::strcmp(format, apk_message::kIncomplete) == 0) {
      reason = FailureReason::Because(OverrunReason(unpackedSize_));
    } else if (std::strcmp(format, apk_message::kIoError) == 0 ||
               std::strcmp(format, apk_message::kNoBuffers) == 0) {
      reason = FailureReason();
    }
    ReportArchiveError(format, text, reason);
    return code;
  }
  int32_t Fail(int32_t code, const char* format, const std::string& text,
               const std::string& reason) {
    ReportArchiveError(format, text, FailureReason::Because(reason));
    return code;
  }

  // Output: false when the block could not be written.
  bool FlushBlock() {
    if (written_ + static_cast<int64_t>(kBlock) > reserved_) Reserve();
    if (!output_.WriteAt(written_, ring_.get() + (written_ & (kRing - 1)), kBlock)) return false;
    written_ += kBlock;
    return true;
  }
  // The file's space is claimed a stretch ahead of the writing, never beyond
  // the announced size, so that a damaged size claims no more than the stretch.
  void Reserve() {
    const int64_t end = std::min(reserved_ + kReserveAhead, unpackedSize_);
    if (end > reserved_) output_.Reserve(reserved_, end - reserved_);
    reserved_ = std::max(end, written_ + static_cast<int64_t>(kBlock));
  }
  bool Append(const unsigned char* bytes, size_t size);
  bool AppendRun(unsigned char byte, size_t count);
  int32_t Copy(int64_t offset, size_t length);
  // Room left in the current block.
  size_t Room() const { return kBlock - static_cast<size_t>(produced_ - written_); }

  const std::string& archivePath_;
  const std::string& outputPath_;
  CompressedInput input_;
  BinaryFile& output_;
  std::unique_ptr<unsigned char[]> ring_;
  std::unique_ptr<unsigned char[]> copy_;  // one copy's bytes that come from the file
  int64_t unpackedSize_ = 0;
  int64_t produced_ = 0;
  int64_t written_ = 0;  // always a whole number of blocks until the last write
  int64_t reserved_ = 0;
};

bool Unpacker::Append(const unsigned char* bytes, size_t size) {
  while (size > 0) {
    if (produced_ - written_ == static_cast<int64_t>(kBlock) && !FlushBlock()) return false;
    // written_ is a whole number of blocks, so the free part of the current
    // block lies in one piece of the ring.
    const size_t room = Room();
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
    if (produced_ - written_ == static_cast<int64_t>(kBlock) && !FlushBlock()) return false;
    const size_t room = Room();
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
  const int64_t inMemory = produced_ - static_cast<int64_t>(kInMemory);
  if (offset >= inMemory) {
    // Piece by piece inside the ring; a piece overwrites only slots of bytes
    // older than any source byte still to come.
    for (int64_t from = offset; length > 0;) {
      if (produced_ - written_ == static_cast<int64_t>(kBlock) && !FlushBlock()) {
        return Fail(APK_ERR_IO, apk_message::kFlushForCopy, outputPath_);
      }
      const size_t room = Room();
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
  // rest (in memory, since at most a block is unwritten) follows it. Mapping
  // the file in views instead cost more here: the views that fit in a 32-bit
  // address space are taken down and set up again for most distant copies.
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
  ring_.reset(new (std::nothrow) unsigned char[kRing + kShort]);
  copy_.reset(new (std::nothrow) unsigned char[APK_MAX_COPY]);
  if (!input_.Allocate() || !ring_ || !copy_) return Fail(APK_ERR_MEMORY, apk_message::kNoBuffers);

  if (!output_.IsOpen() && !output_.Create(outputPath_))
    return Fail(APK_ERR_OPEN, apk_message::kCantWrite, outputPath_);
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

  const unsigned char escape = input_.Escape();
  unsigned char* const ring = ring_.get();
  // The loop's state lives in locals, handed to and taken back from the slow
  // paths: every byte stored through a pointer may, for the compiler, have
  // changed any member, which it would read again from memory after each one.
  int64_t produced = produced_;
  int64_t blockEnd = written_ + static_cast<int64_t>(kBlock);
  const int64_t announced = unpackedSize_;
  int64_t nextStep = 0;  // the output size at which progress is reported next
  const unsigned char* at = input_.Cursor();
  const unsigned char* inputEnd = at;  // asks the input first
  auto stepped = [&] {
    if (produced < nextStep) return;
    nextStep = ((produced >> 15) + 1) << 15;
    StepExtractProgress(2 * produced / 3, announced, 0);
  };
  auto leave = [&] {
    produced_ = produced;
    input_.Consume(static_cast<size_t>(at - input_.Cursor()));
  };
  auto resume = [&] {
    produced = produced_;
    blockEnd = written_ + static_cast<int64_t>(kBlock);
  };
  for (;;) {
    if (inputEnd - at < static_cast<ptrdiff_t>(APK_LONGEST_TOKEN)) {
      input_.Consume(static_cast<size_t>(at - input_.Cursor()));
      if (!input_.Ensure()) break;
      at = input_.Cursor();
      inputEnd = at + input_.Available();
    }
    if (*at != escape) {
      // Literals, in pieces that end at every 32 KiB of output, where the
      // progress is reported, and after the first byte, which reports first.
      const size_t toStep = static_cast<size_t>(nextStep == 0 ? 1 : nextStep - produced);
      const size_t count =
          LiteralsBefore(at, std::min(static_cast<size_t>(inputEnd - at), toStep), escape);
      // Output beyond the announced size stops at once: a small archive must
      // not fill the disk before the count is compared at the end.
      if (produced + static_cast<int64_t>(count) > announced) {
        leave();
        return Fail(APK_ERR_IO, apk_message::kIncomplete);
      }
      if (count <= kShort && produced + static_cast<int64_t>(kShort) <= blockEnd) {
        std::memcpy(ring + (produced & (kRing - 1)), at, kShort);
        produced += static_cast<int64_t>(count);
      } else if (produced + static_cast<int64_t>(count) <= blockEnd) {
        std::memcpy(ring + (produced & (kRing - 1)), at, count);
        produced += static_cast<int64_t>(count);
      } else {
        leave();
        if (!Append(at, count)) return Fail(APK_ERR_IO, apk_message::kWriteError, outputPath_);
        resume();
      }
      at += count;
      stepped();
      continue;
    }
    const unsigned char kind = at[1];
    if (kind == escape) {
      if (produced + 1 > announced) {
        leave();
        return Fail(APK_ERR_IO, apk_message::kIncomplete);
      }
      if (produced < blockEnd) {
        ring[produced & (kRing - 1)] = escape;
        ++produced;
      } else {
        leave();
        if (!Append(&escape, 1)) return Fail(APK_ERR_IO, apk_message::kWriteError, outputPath_);
        resume();
      }
      at += 2;
    } else if (kind >= 10) {
      const size_t count = kind - 5u;
      if (produced + static_cast<int64_t>(count) > announced) {
        leave();
        return Fail(APK_ERR_IO, apk_message::kIncomplete);
      }
      if (produced + static_cast<int64_t>(count) <= blockEnd) {
        std::memset(ring + (produced & (kRing - 1)), at[2], count);
        produced += static_cast<int64_t>(count);
      } else {
        leave();
        if (!AppendRun(at[2], count))
          return Fail(APK_ERR_IO, apk_message::kWriteError, outputPath_);
        resume();
      }
      at += 3;
    } else {
      // The input's padding covers the read span past the last token.
      const ApkCopyFields fields = ReadCopyToken(at);
      const int64_t offset = fields.offset;
      const size_t length = fields.length;
      at += fields.size;
      if (produced + static_cast<int64_t>(length) > announced ||
          offset + static_cast<int64_t>(length) > produced) {
        leave();
        return Fail(APK_ERR_FORMAT, apk_message::kBadEscape, archivePath_,
                    BadCopyReason(offset, static_cast<int64_t>(length), produced, announced));
      }
      const int64_t distance = produced - offset;
      if (length <= kShort && distance >= static_cast<int64_t>(kShort) &&
          distance <= static_cast<int64_t>(kInMemory) &&
          produced + static_cast<int64_t>(kShort) <= blockEnd &&
          static_cast<size_t>(offset & (kRing - 1)) + length <= kRing) {
        // Source and destination lie apart in the ring, neither wraps.
        std::memcpy(ring + (produced & (kRing - 1)), ring + (offset & (kRing - 1)), kShort);
        produced += static_cast<int64_t>(length);
      } else if (distance <= static_cast<int64_t>(kInMemory) &&
                 distance + static_cast<int64_t>(length) <= static_cast<int64_t>(kRing) &&
                 produced + static_cast<int64_t>(length) <= blockEnd &&
                 static_cast<size_t>(offset & (kRing - 1)) + length <= kRing) {
        // Longer, and as apart: the source's slots are not the destination's.
        std::memcpy(ring + (produced & (kRing - 1)), ring + (offset & (kRing - 1)), length);
        produced += static_cast<int64_t>(length);
      } else if (length > 0) {
        leave();
        const int32_t copied = Copy(offset, length);
        if (copied != APK_OK) return copied;
        resume();
      }
    }
    stepped();
  }
  produced_ = produced;

  const size_t buffered = static_cast<size_t>(produced_ - written_);
  if (buffered > 0 &&
      !output_.WriteAt(written_, ring_.get() + (written_ & (kRing - 1)), buffered)) {
    return Fail(APK_ERR_IO, apk_message::kWriteError, outputPath_);
  }
  written_ = produced_;
  if (produced_ != unpackedSize_) {
    return Fail(APK_ERR_IO, apk_message::kIncomplete, std::string(),
                ShortStreamReason(produced_, unpackedSize_));
  }
  return APK_OK;
}

}  // namespace

int32_t UnpackInto(const std::string& archivePath, const std::string& outputPath,
                   BinaryFile& output) {
  int32_t result;
  {
    Unpacker unpacker(archivePath, outputPath, output);
    result = unpacker.Run();
  }
  CloseExtractProgress();
  return result;
}

int32_t UnpackCompressedArchive(const std::string& archivePath, const std::string& outputPath) {
  BinaryFile output;
  return UnpackInto(archivePath, outputPath, output);
}
