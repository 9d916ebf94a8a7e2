#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/geometry.h"
#include "resources/colour.h"

// The turning of a bitmap's pixels into a window region, as far as it is
// arithmetic: one rectangle per horizontal run of pixels inside the shape,
// gathered in the form ExtCreateRegion reads (a 32-byte header, then 16 bytes
// a rectangle) and handed on every 2000 rectangles, so that no single region
// the system builds grows large.

constexpr uint32_t REGION_HEADER_SIZE = 32;
constexpr uint32_t REGION_TYPE_RECTANGLES = 1;
constexpr uint32_t REGION_GROWTH = 100;  // rectangles added to the buffer when it is full
constexpr uint32_t REGION_BATCH = 2000;  // rectangles made into one region
constexpr int32_t REGION_BOUND_START = 0x7FFFFFFF;

// The header of region data, field by field as the system has it.
struct RegionDataHeader {
  uint32_t dwSize = REGION_HEADER_SIZE;
  uint32_t iType = REGION_TYPE_RECTANGLES;
  uint32_t nCount = 0;
  uint32_t nRgnSize = 0;
  Rect rcBound{REGION_BOUND_START, REGION_BOUND_START, 0, 0};
};
static_assert(sizeof(RegionDataHeader) == REGION_HEADER_SIZE, "the system reads 32 bytes");
static_assert(sizeof(Rect) == 16, "the system reads 16 bytes a rectangle");

// Makes a region of each batch and joins it to those before (the Win32 edge:
// ExtCreateRegion, CombineRgn).
class RegionBatches {
 public:
  virtual ~RegionBatches() = default;
  // data: the header, followed by data->nCount rectangles; size: the bytes of
  // the whole buffer, which may hold room for more.
  virtual void Add(const RegionDataHeader* data, size_t size) = 0;
};

// Scans a 32-bit bitmap stored bottom-up (the top row is the last in memory,
// each next row one pitch lower), pixels as blue, green, red, unused. A pixel is
// inside when keyIsTransparent and its colour differs from the key, or when not
// keyIsTransparent and it equals the key. Rows go top to bottom, runs left to
// right, and every batch of 2000 goes to batches, the rest (maybe none) at the
// end. False, with nothing handed on after it, when the buffer cannot grow.
bool ScanRegionRuns(const uint8_t* bits, int32_t width, int32_t height, size_t pitch, Colour key,
                    bool keyIsTransparent, RegionBatches& batches);
