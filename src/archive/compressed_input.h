#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "archive/apk_format.h"
#include "archive/copy_token.h"
#include "platform/binary_file.h"

// One token of a compressed archive's stream.
struct ApkToken {
  enum Kind { kLiterals, kRun, kCopy };
  Kind kind = kLiterals;
  const unsigned char* literals = nullptr;  // kLiterals: count bytes, valid until the next token
  size_t count = 0;                         // kLiterals, kRun
  unsigned char byte = 0;                   // kRun
  int64_t offset = 0;                       // kCopy
  size_t length = 0;                        // kCopy
};

// The token stream of a compressed archive, read through a buffer of one
// block. Bytes asked for after the end of the file read as 0; the stream ends
// where a token would begin after the last byte.
class CompressedInput {
 public:
  // False when the buffer cannot be had.
  bool Allocate() {
    buffer_.reset(new (std::nothrow) unsigned char[APK_BLOCK + kLongestToken + kPadding]);
    return buffer_ != nullptr;
  }
  bool Open(const std::string& path) { return file_.OpenForReading(path); }

  // The magic, then the size and the escape byte; false for another magic or
  // a file too short for it.
  bool ReadHeader(int32_t& unpackedSize) {
    Refill();
    if (end_ < 4 || std::memcmp(buffer_.get(), APK_COMPRESSED_MAGIC, 4) != 0) return false;
    pos_ = 4;
    unsigned char size[4];
    for (unsigned char& byte : size) byte = NextByte();
    unpackedSize = ReadLe32(size);
    return true;
  }
  // After ReadHeader and whatever the caller does between the two.
  void ReadEscape() { escape_ = NextByte(); }
  unsigned char Escape() const { return escape_; }

  // Direct access for a fast reader: Ensure refills when a token might not be
  // whole in the buffer and says whether the stream goes on; the bytes from
  // Cursor() on are valid for Available() bytes, and zero for kPadding more.
  bool Ensure() {
    if (end_ - pos_ < kLongestToken && !atEnd_) Refill();
    return pos_ < end_;
  }
  const unsigned char* Cursor() const { return buffer_.get() + pos_; }
  size_t Available() const { return end_ - pos_; }
  void Consume(size_t count) { pos_ += count; }
  static constexpr size_t kPadding = 32;

  // The next token, with at most maxLiterals literal bytes in one; false at the
  // end of the stream.
  bool Next(ApkToken& token, size_t maxLiterals) {
    if (end_ - pos_ < kLongestToken && !atEnd_) Refill();
    if (pos_ >= end_) return false;
    const unsigned char* at = buffer_.get() + pos_;
    const size_t scan = end_ - pos_ < maxLiterals ? end_ - pos_ : maxLiterals;
    const void* found = std::memchr(at, escape_, scan);
    const size_t literals =
        found ? static_cast<size_t>(static_cast<const unsigned char*>(found) - at) : scan;
    if (literals > 0) {
      token.kind = ApkToken::kLiterals;
      token.literals = at;
      token.count = literals;
      pos_ += literals;
      return true;
    }
    const unsigned char kind = at[1];
    if (kind == escape_) {
      token.kind = ApkToken::kLiterals;
      token.literals = at;  // the escape byte itself
      token.count = 1;
      pos_ += 2;
    } else if (kind >= 10) {
      token.kind = ApkToken::kRun;
      token.byte = at[2];
      token.count = kind - 5u;
      pos_ += 3;
    } else {
      const ApkCopyFields copy = ReadCopyToken(at);
      token.kind = ApkToken::kCopy;
      token.offset = copy.offset;
      token.length = copy.length;
      pos_ += copy.size;
    }
    return true;
  }

 private:
  static constexpr size_t kLongestToken = APK_LONGEST_TOKEN;
  static_assert(kPadding >= APK_COPY_READ_SPAN, "a copy token at the end is read whole");

  unsigned char NextByte() {
    if (end_ - pos_ < kLongestToken && !atEnd_) Refill();
    return buffer_[pos_++];
  }
  void Refill() {
    const size_t left = end_ > pos_ ? end_ - pos_ : 0;
    std::memmove(buffer_.get(), buffer_.get() + pos_, left);
    pos_ = 0;
    const int64_t got = file_.Read(buffer_.get() + left, APK_BLOCK);
    // A read error ends the input as the end of the file would.
    const size_t taken = got > 0 ? static_cast<size_t>(got) : 0;
    end_ = left + taken;
    if (taken < APK_BLOCK) atEnd_ = true;
    std::memset(buffer_.get() + end_, 0, kPadding);
  }

  BinaryFile file_;
  std::unique_ptr<unsigned char[]> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool atEnd_ = false;
  unsigned char escape_ = 0;
};
