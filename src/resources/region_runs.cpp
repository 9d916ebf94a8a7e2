#include "resources/region_runs.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The rectangle buffer: the header and room for `capacity` rectangles, grown
// 100 rectangles at a time. Its largest size is that of one batch, since the
// count starts again after each.
class RegionBuffer {
 public:
  ~RegionBuffer() { std::free(data_); }

  bool Grow() {
    const size_t newCapacity = capacity_ + REGION_GROWTH;
    void* grown = std::realloc(data_, Bytes(newCapacity));
    if (!grown) return false;
    if (!data_) new (grown) RegionDataHeader();
    data_ = static_cast<RegionDataHeader*>(grown);
    capacity_ = newCapacity;
    return true;
  }

  bool Append(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!data_ || data_->nCount == capacity_) {
      if (!Grow()) return false;
    }
    RegionDataHeader& header = *data_;
    Rect* rects = reinterpret_cast<Rect*>(data_ + 1);
    rects[header.nCount] = Rect{left, top, right, bottom};
    if (left < header.rcBound.left) header.rcBound.left = left;
    if (top < header.rcBound.top) header.rcBound.top = top;
    if (right > header.rcBound.right) header.rcBound.right = right;
    if (bottom > header.rcBound.bottom) header.rcBound.bottom = bottom;
    ++header.nCount;
    return true;
  }

  bool Full() const { return data_->nCount == REGION_BATCH; }

  bool HandOn(RegionBatches& batches) {
    if (!data_ && !Grow()) return false;
    batches.Add(data_, Bytes(capacity_));
    data_->nCount = 0;
    data_->rcBound = RegionDataHeader().rcBound;
    return true;
  }

 private:
  static size_t Bytes(size_t capacity) { return REGION_HEADER_SIZE + capacity * sizeof(Rect); }

  RegionDataHeader* data_ = nullptr;
  size_t capacity_ = 0;
};

// A pixel's colour without its unused fourth byte, in the order memory holds it.
inline uint32_t PixelColour(const uint8_t* pixel) {
  return static_cast<uint32_t>(pixel[0]) | static_cast<uint32_t>(pixel[1]) << 8 |
         static_cast<uint32_t>(pixel[2]) << 16;
}

}  // namespace

bool ScanRegionRuns(const uint8_t* bits, int32_t width, int32_t height, size_t pitch, Colour key,
                    bool keyIsTransparent, RegionBatches& batches) {
  RegionBuffer buffer;
  // The key as memory holds a pixel: blue, green, red.
  const uint32_t keyPixel = BlueOf(key) | GreenOf(key) << 8 | RedOf(key) << 16;
  const bool insideWhenKey = !keyIsTransparent;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = bits + static_cast<size_t>(height - 1 - y) * pitch;
    int32_t x = 0;
    while (x < width) {
      while (x < width && (PixelColour(row + 4 * static_cast<size_t>(x)) == keyPixel) != insideWhenKey) ++x;
      if (x == width) break;
      const int32_t start = x;
      while (x < width && (PixelColour(row + 4 * static_cast<size_t>(x)) == keyPixel) == insideWhenKey) ++x;
      if (!buffer.Append(start, y, x, y + 1)) return false;
      if (buffer.Full() && !buffer.HandOn(batches)) return false;
    }
  }
  return buffer.HandOn(batches);
}
