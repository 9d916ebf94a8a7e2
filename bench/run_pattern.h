#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "resources/colour.h"

// A 1024 x 768 picture of 32 bits a pixel, stored bottom-up, made of runs of 1
// to 6 pixels inside and 1 to 6 pixels of the key colour (white): some 110,000
// runs, about one in seven pixels starting one.
constexpr int32_t kPatternWidth = 1024;
constexpr int32_t kPatternHeight = 768;
constexpr Colour kPatternKey = MakeColour(255, 255, 255);

inline std::vector<uint8_t> MakeRunPattern() {
  std::vector<uint8_t> bits(static_cast<size_t>(kPatternWidth) * kPatternHeight * 4, 0xFF);
  uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % 6 + 1;
  };
  for (int32_t y = 0; y < kPatternHeight; ++y) {
    uint8_t* row = bits.data() + static_cast<size_t>(y) * kPatternWidth * 4;
    int32_t x = static_cast<int32_t>(next()) - 1;  // rows start either way
    while (x < kPatternWidth) {
      const int32_t end = x + static_cast<int32_t>(next());
      for (; x < end && x < kPatternWidth; ++x) {
        row[4 * x] = 0x20;  // blue
        row[4 * x + 1] = 0x40;
        row[4 * x + 2] = 0x80;
      }
      x += static_cast<int32_t>(next());
    }
  }
  return bits;
}

// The floor: one plain pass over the same pixels that only counts the runs,
// reading each pixel as one masked word, with no branch.
inline uint32_t CountRuns(const uint8_t* bits, int32_t width, int32_t height, size_t pitch,
                          Colour key) {
  const uint8_t keyBytes[4] = {static_cast<uint8_t>(BlueOf(key)),
                               static_cast<uint8_t>(GreenOf(key)), static_cast<uint8_t>(RedOf(key)),
                               0};
  const uint8_t maskBytes[4] = {0xFF, 0xFF, 0xFF, 0};
  uint32_t keyWord, mask;
  std::memcpy(&keyWord, keyBytes, 4);
  std::memcpy(&mask, maskBytes, 4);
  uint32_t runs = 0;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = bits + static_cast<size_t>(y) * pitch;
    bool inside = false;
    for (int32_t x = 0; x < width; ++x) {
      uint32_t pixel;
      std::memcpy(&pixel, row + 4 * static_cast<size_t>(x), 4);
      const bool now = (pixel & mask) != keyWord;
      runs += now && !inside;
      inside = now;
    }
  }
  return runs;
}
