#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small .bmp files written by the tests themselves: 24 bits a pixel, rows
// bottom-up, each pixel given as a colour 0xRRGGBB, top row first.
inline void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

inline std::string BmpBytes(int32_t width, int32_t height,
                            const std::vector<uint32_t>& topDownPixels) {
  const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
  const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
  std::string out = "BM";
  PutLittleEndian(out, 54 + pixelBytes, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 54, 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, static_cast<uint32_t>(width), 4);
  PutLittleEndian(out, static_cast<uint32_t>(height), 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 24, 2);
  for (int i = 0; i < 6; ++i) PutLittleEndian(out, 0, 4);
  for (int32_t y = height - 1; y >= 0; --y) {
    std::string row;
    for (int32_t x = 0; x < width; ++x) {
      const size_t at =
          static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      const uint32_t colour = at < topDownPixels.size() ? topDownPixels[at] : 0;
      PutLittleEndian(row, colour, 3);  // blue, green, red
    }
    row.resize(rowBytes, '\0');
    out += row;
  }
  return out;
}

// A plain picture of one colour.
inline std::string PlainBmp(int32_t width, int32_t height, uint32_t colour = 0x336699) {
  return BmpBytes(
      width, height,
      std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), colour));
}
