/*
 * Feeds BMP files built in memory to the header reader and checks the size and depth it reports,
 * or its refusal. Many of the bad files are a good one with a field overwritten at its offset, so
 * that a wrong acceptance points to the check that failed.
 */
#include "resources/bmp_header.h"

#include <gtest/gtest.h>

#include <string>

#include "support/bmp_bytes.h"

namespace {

bool Read(const std::string& bytes, BitmapInfo& info) {
  return ReadBmpHeader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), info);
}

// Works on its own copy, so the good picture can be reused. The field is replaced by one of equal
// length, which keeps the file size and the later offsets as they were.
std::string With(std::string bytes, size_t at, uint32_t value, int size) {
  std::string field;
  PutLittleEndian(field, value, size);
  bytes.replace(at, static_cast<size_t>(size), field);
  return bytes;
}

TEST(ReadBmpHeader, TellsTheSizeAndDepthOfAGoodFile) {
  BitmapInfo info;
  ASSERT_TRUE(Read(PlainBmp(7, 3), info));
  EXPECT_EQ(info.bmWidth, 7);
  EXPECT_EQ(info.bmHeight, 3);
  EXPECT_EQ(info.bmBitsPixel, 24);
  EXPECT_EQ(info.bmPlanes, 1);
  // 7 pixels of 3 bytes make 21, rounded up to an even 22; rows in the file itself are padded to a
  // multiple of four, 24.
  EXPECT_EQ(info.bmWidthBytes, 22);

  // Rows stored top-down: the height is still told upwards.
  ASSERT_TRUE(Read(With(PlainBmp(7, 3), 22, static_cast<uint32_t>(-3), 4), info));
  EXPECT_EQ(info.bmHeight, 3);
}

TEST(ReadBmpHeader, RefusesWhatNoLoaderWouldDecode) {
  const std::string good = PlainBmp(4, 4);
  // The last two cases have values that would wrap in 32-bit sums or products and could then seem
  // to fit the file.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "not a bitmap at all, just some words"},
      {"mark only", "BM"},
      {"header cut", good.substr(0, 40)},
      {"pixels cut", good.substr(0, good.size() - 1)},
      {"0 x 0", PlainBmp(0, 0)},
      {"0 wide", With(good, 18, 0, 4)},
      {"0 high", With(good, 22, 0, 4)},
      {"negative width", With(good, 18, static_cast<uint32_t>(-4), 4)},
      {"unknown header size", With(good, 14, 41, 4)},
      {"two planes", With(good, 26, 2, 2)},
      {"depth 7", With(good, 28, 7, 2)},
      {"unknown compression", With(good, 30, 9, 4)},
      {"run-length coding of 24 bits", With(good, 30, 1, 4)},
      {"pixels beyond the file", With(good, 10, 0xFFFFFF00, 4)},
      {"huge picture", With(With(good, 18, 0x7FFFFFFF, 4), 22, 0x7FFFFFFF, 4)},
  };
  for (const Case& c : cases) {
    BitmapInfo info;
    EXPECT_FALSE(Read(c.bytes, info)) << c.what;
  }
  BitmapInfo info;
  EXPECT_FALSE(ReadBmpHeader(nullptr, 0, info));
}

TEST(ReadBmpHeader, ReadsTheOldCoreHeader) {
  std::string bytes = "BM";
  // 36 bytes in all: file header 14, core header 12, two palette colours of 3 bytes and one row
  // padded to 4.
  PutLittleEndian(bytes, 14 + 12 + 6 + 4, 4);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, 14 + 12 + 6, 4);
  // The header size of 12 marks the core header, whose width and height take two bytes instead of
  // four.
  PutLittleEndian(bytes, 12, 4);
  PutLittleEndian(bytes, 3, 2);  // width
  PutLittleEndian(bytes, 1, 2);  // height
  PutLittleEndian(bytes, 1, 2);
  PutLittleEndian(bytes, 1, 2);  // 1 bit a pixel
  bytes += std::string("\0\0\0\xff\xff\xff", 6);
  bytes += std::string(4, '\0');
  BitmapInfo info;
  ASSERT_TRUE(Read(bytes, info));
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmBitsPixel, 1);
  // Three pixels of one bit fill one byte, rounded up to 2.
  EXPECT_EQ(info.bmWidthBytes, 2);
}

}  // namespace
