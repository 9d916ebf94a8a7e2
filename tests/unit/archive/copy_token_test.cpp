#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "archive/copy_token.h"

namespace {

// Every K of the copy token as the format lays it out, with the widest values
// its fields hold; the bytes after each token are 0xFF, which must not leak
// into a field.
struct CopyCase {
  unsigned kind;
  std::string fields;  // the offset, then the length, little-endian
  uint32_t offset;
  uint32_t length;
};

TEST(CopyToken, EveryKindReadsItsFieldsAndWritesTheSameBytes) {
  const CopyCase cases[] = {
      {0, std::string("\xFE\x01", 2), 0xFE, 0x01},
      {1, std::string("\xFF\xFF", 2), 0xFF, 0xFF},
      {2, std::string("\x34\x12\x80", 3), 0x1234, 0x80},
      {3, std::string("\x56\x34\x12\x00", 4), 0x123456, 0x00},
      {4, std::string("\xFF\xFF\xFF\xFF\x07", 5), 0xFFFFFFFFu, 0x07},
      {5, std::string("\x09\x34\x12", 3), 0x09, 0x1234},
      {6, std::string("\x00\xFF\xFF", 3), 0x00, 0xFFFF},
      {7, std::string("\xCD\xAB\x00\x01", 4), 0xABCD, 0x100},
      {8, std::string("\x03\x02\x01\x05\x04", 5), 0x010203, 0x0405},
      {9, std::string("\x04\x03\x02\x01\xFF\xFF", 6), 0x01020304, 0xFFFF},
  };
  const unsigned char escape = 0xE5;
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string token =
        std::string{static_cast<char>(escape), static_cast<char>(c.kind)} + c.fields;
    ASSERT_EQ(ApkCopyTokenSize(c.kind), token.size());
    unsigned char bytes[APK_COPY_READ_SPAN + 8];
    std::memset(bytes, 0xFF, sizeof bytes);
    std::memcpy(bytes, token.data(), token.size());

    const ApkCopyFields read = ReadCopyToken(bytes);
    EXPECT_EQ(read.offset, c.offset);
    EXPECT_EQ(read.length, c.length);
    EXPECT_EQ(read.size, token.size());

    unsigned char written[APK_LONGEST_TOKEN];
    const size_t size = WriteCopyToken(written, escape, c.kind, c.offset, c.length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(written), size), token);
  }
}

}  // namespace
