/*
 * Judges a .bmp file by its headers and length, without decoding a pixel. ReadBmpFile loads the
 * whole file, since the row check needs its full length, and ReadBmpHeader tests the size before
 * each group of reads and fills info only after the last check, so a refusal leaves info as it
 * was.
 */
#include "resources/bmp_header.h"

#include <cstdio>
#include <vector>

#include "platform/file_system.h"

namespace {

// Little-endian fields of the file, read only inside the bytes given.
uint32_t U16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | U16(p + 2) << 16; }

constexpr uint32_t kFileHeader = 14;
constexpr uint32_t kCoreHeader = 12;
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

}  // namespace

bool ReadBmpHeader(const uint8_t* data, size_t size, BitmapInfo& info) {
  if (!data || size < kFileHeader + 4 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t pixelsAt = U32(data + 10);
  const uint32_t headerSize = U32(data + 14);
  const bool known = headerSize == kCoreHeader || headerSize == 40 || headerSize == 52 ||
                     headerSize == 56 || headerSize == 108 || headerSize == 124;
  // Known sizes are tested first, so a huge headerSize cannot wrap the 32-bit sum and pass the
  // length test.
  if (!known || size < kFileHeader + headerSize) return false;
  const uint8_t* header = data + kFileHeader;

  // Held in 64 bits so that the lowest 32-bit height, -2147483648, can be negated below.
  int64_t width, height;
  uint32_t planes, bits, compression = kRgb;
  if (headerSize == kCoreHeader) {
    width = U16(header + 4);
    height = U16(header + 6);
    planes = U16(header + 8);
    bits = U16(header + 10);
  } else {
    width = static_cast<int32_t>(U32(header + 4));
    height = static_cast<int32_t>(U32(header + 8));
    planes = U16(header + 12);
    bits = U16(header + 14);
    compression = U32(header + 16);
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width < 1 || height < 1 || planes != 1) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  switch (compression) {
    case kRgb:
      break;
    case kRle8:
      if (bits != 8 || topDown) return false;
      break;
    case kRle4:
      if (bits != 4 || topDown) return false;
      break;
    case kBitFields:
      if (bits != 16 && bits != 32) return false;
      break;
    default:
      return false;
  }
  // Without this test the unsigned subtraction below could wrap to a huge count of remaining
  // bytes.
  if (pixelsAt > size) return false;
  if (compression == kRgb || compression == kBitFields) {
    // File rows are padded to four bytes: 10 pixels at 24 bits are 240 bits, and (240 + 31) / 32 *
    // 4 gives 32 bytes.
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    if (rowBytes * static_cast<uint64_t>(height) > size - pixelsAt) return false;
  }

  info.bmType = 0;
  info.bmWidth = static_cast<int32_t>(width);
  info.bmHeight = static_cast<int32_t>(height);
  // The same 10 pixels give (240 + 15) / 16 * 2 = 30 bytes here, so this is not the file's row
  // length.
  info.bmWidthBytes = static_cast<int32_t>((width * bits + 15) / 16 * 2);
  info.bmPlanes = 1;
  info.bmBitsPixel = static_cast<uint16_t>(bits);
  return true;
}

bool ReadBmpFile(const std::string& path, BitmapInfo& info) {
  FILE* file = OpenFileStream(path, "rb");
  if (!file) return false;
  std::vector<uint8_t> bytes;
  uint8_t block[4096];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0)
    bytes.insert(bytes.end(), block, block + got);
  std::fclose(file);
  // An empty file arrives with size 0 and fails the first length test.
  return ReadBmpHeader(bytes.data(), bytes.size(), info);
}
