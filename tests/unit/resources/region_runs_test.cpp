/*
 * Checks ScanRegionRuns, which turns a 32-bit picture into rectangles one pixel row high and hands
 * them on in batches. A test paints colours into Pixels, Scan runs the scanner over them, and
 * RecordingBatches keeps a copy of what arrives, so that rectangles, bounds and byte sizes can be
 * compared afterwards. Small pictures have their expected values written out; larger and random
 * ones are held against ReferenceRuns, which finds the same runs one pixel at a time.
 */
#include "resources/region_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr Colour kWhite = MakeColour(255, 255, 255);
constexpr Colour kRed = MakeColour(255, 0, 0);

// A 32-bit bottom-up bitmap in memory, made from colours given top row first;
// rows may carry padding, and the unused fourth byte of every pixel is set, to
// show that neither counts.
struct Pixels {
  // The initialisers of pitch and bytes use members set before them, so width, height, pitch and
  // bytes must stay declared in that order. The 0xEE fill is what remains in the padding once the
  // loops have written the pixels.
  Pixels(int32_t w, int32_t h, const std::vector<Colour>& topDown, size_t padding = 0)
      : width(w), height(h), pitch(4 * static_cast<size_t>(w) + padding), bytes(pitch * h, 0xEE) {
    for (int32_t y = 0; y < h; ++y) {
      // The top row goes last in memory: with h = 2, y = 0 is written at offset 1 * pitch and y =
      // 1 at offset 0.
      uint8_t* row = bytes.data() + static_cast<size_t>(h - 1 - y) * pitch;
      for (int32_t x = 0; x < w; ++x) {
        const Colour c = topDown[static_cast<size_t>(y) * w + x];
        row[4 * x] = static_cast<uint8_t>(BlueOf(c));
        row[4 * x + 1] = static_cast<uint8_t>(GreenOf(c));
        row[4 * x + 2] = static_cast<uint8_t>(RedOf(c));
        row[4 * x + 3] = 0x5A;
      }
    }
  }
  int32_t width, height;
  size_t pitch;
  std::vector<uint8_t> bytes;
};

struct Batch {
  RegionDataHeader header;
  std::vector<Rect> rects;
  // The byte count passed to Add. It covers the room of the buffer, which may be more than the
  // nCount rectangles in use.
  size_t size;
};

class RecordingBatches : public RegionBatches {
 public:
  // Copies the header and the rectangles during the call, so the recorded batches do not depend on
  // the scanner's buffer afterwards.
  void Add(const RegionDataHeader* data, size_t size) override {
    Batch batch{*data, {}, size};
    // The rectangles follow the header directly; data + 1 steps over exactly one header.
    const Rect* rects = reinterpret_cast<const Rect*>(data + 1);
    batch.rects.assign(rects, rects + data->nCount);
    batches.push_back(batch);
  }
  // Joins the batches in the order they came, for comparison with a reference that knows nothing
  // of batches.
  std::vector<Rect> All() const {
    std::vector<Rect> all;
    for (const Batch& batch : batches)
      all.insert(all.end(), batch.rects.begin(), batch.rects.end());
    return all;
  }
  std::vector<Batch> batches;
};

// The readable reference: one rectangle per run of inside pixels, row by row.
std::vector<Rect> ReferenceRuns(int32_t w, int32_t h, const std::vector<Colour>& topDown,
                                Colour key, bool keyIsTransparent) {
  std::vector<Rect> runs;
  for (int32_t y = 0; y < h; ++y) {
    int32_t start = -1;
    // x goes one step past the row: at x == w nothing is inside, which closes a run touching the
    // right edge. With w = 3 and a run from 1, x = 3 yields {1, y, 3, y + 1}.
    for (int32_t x = 0; x <= w; ++x) {
      // A transparent key makes the pixels that differ from it inside, otherwise those equal to it
      // are. The test of x < w comes first and keeps the lookup within the row.
      const bool inside =
          x < w && ((topDown[static_cast<size_t>(y) * w + x] != key) == keyIsTransparent);
      if (inside && start < 0) start = x;
      if (!inside && start >= 0) {
        runs.push_back(Rect{start, y, x, y + 1});
        start = -1;
      }
    }
  }
  return runs;
}

RecordingBatches Scan(const Pixels& pixels, Colour key, bool keyIsTransparent) {
  RecordingBatches batches;
  // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
  // void.
  EXPECT_TRUE(ScanRegionRuns(pixels.bytes.data(), pixels.width, pixels.height, pixels.pitch, key,
                             keyIsTransparent, batches));
  return batches;
}

TEST(ScanRegionRuns, GivesTheRunsOfTheSmallExample) {
  const Pixels pixels(3, 2, {kWhite, kRed, kWhite, kRed, kRed, kWhite});
  const RecordingBatches out = Scan(pixels, kWhite, true);
  ASSERT_EQ(out.batches.size(), 1u);
  const Batch& batch = out.batches[0];
  // The rectangles count rows from the top although memory holds the bottom row first. Right and
  // bottom are exclusive: the single red pixel at x = 1 gives 1 to 2.
  EXPECT_EQ(batch.rects, (std::vector<Rect>{{1, 0, 2, 1}, {0, 1, 2, 2}}));
  EXPECT_EQ(batch.header.dwSize, 32u);
  EXPECT_EQ(batch.header.iType, 1u);
  EXPECT_EQ(batch.header.nCount, 2u);
  EXPECT_EQ(batch.header.nRgnSize, 0u);
  EXPECT_EQ(batch.header.rcBound, (Rect{0, 0, 2, 2}));
  EXPECT_EQ(batch.size, 32u + 100u * 16u);  // room for the first 100
}

TEST(ScanRegionRuns, CoversTheKeyColourWhenTheKeyIsNotTransparent) {
  // Eight bytes of padding make the pitch 20 instead of 12, so a scanner that took the width for
  // the pitch would read the wrong pixels.
  const Pixels pixels(3, 2, {kWhite, kRed, kWhite, kRed, kRed, kWhite}, 8);
  EXPECT_EQ(Scan(pixels, kWhite, false).All(),
            (std::vector<Rect>{{0, 0, 1, 1}, {2, 0, 3, 1}, {2, 1, 3, 2}}));
}

TEST(ScanRegionRuns, AllKeyGivesOneEmptyBatch) {
  const Pixels pixels(5, 4, std::vector<Colour>(20, kRed));
  const RecordingBatches out = Scan(pixels, kRed, true);
  ASSERT_EQ(out.batches.size(), 1u);
  EXPECT_EQ(out.batches[0].header.nCount, 0u);
  // With no rectangle to widen them, the bounds keep their starting values.
  EXPECT_EQ(out.batches[0].header.rcBound, (Rect{REGION_BOUND_START, REGION_BOUND_START, 0, 0}));
}

TEST(ScanRegionRuns, HandsOnEvery2000RectanglesWithFreshBounds) {
  // Every other pixel of 101 x 50 is inside: 51 runs a row, 2550 in all.
  const int32_t w = 101, h = 50;
  std::vector<Colour> colours(static_cast<size_t>(w) * h, kWhite);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; x += 2) colours[static_cast<size_t>(y) * w + x] = kRed;
  }
  const RecordingBatches out = Scan(Pixels(w, h, colours), kWhite, true);
  ASSERT_EQ(out.batches.size(), 2u);
  EXPECT_EQ(out.batches[0].header.nCount, 2000u);
  EXPECT_EQ(out.batches[1].header.nCount, 550u);
  // The second batch holds only 550 rectangles, yet its size still counts room for 2000.
  for (const Batch& batch : out.batches) EXPECT_EQ(batch.size, 32u + 2000u * 16u);
  // 2000 runs fill the rows 0 to 38 and one run of row 39.
  EXPECT_EQ(out.batches[0].header.rcBound, (Rect{0, 0, 101, 40}));
  // Rows 0 to 38 hold 39 * 51 = 1989 runs, so 11 runs of row 39 go into the first batch and 40
  // into the second. That is why both bounds include row 39.
  EXPECT_EQ(out.batches[1].header.rcBound, (Rect{0, 39, 101, 50}));
  EXPECT_EQ(out.All(), ReferenceRuns(w, h, colours, kWhite, true));
}

TEST(ScanRegionRuns, GrowsTheBufferAHundredRectanglesAtATime) {
  for (int runs : {1, 100, 101, 150, 1999, 2000}) {
    std::vector<Colour> colours(static_cast<size_t>(runs) * 2, kWhite);
    for (int i = 0; i < runs; ++i) colours[2 * static_cast<size_t>(i)] = kRed;
    const RecordingBatches out = Scan(Pixels(runs * 2, 1, colours), kWhite, true);
    // Rounds up to whole hundreds: 100 gives 199 / 100 * 100 = 100, and 101 gives 200 / 100 * 100
    // = 200.
    const size_t room = (static_cast<size_t>(runs) + 99) / 100 * 100;
    ASSERT_FALSE(out.batches.empty()) << runs;
    EXPECT_EQ(out.batches[0].size, 32u + room * 16u) << runs;
    EXPECT_EQ(out.All().size(), static_cast<size_t>(runs)) << runs;
  }
}

// The bounds a batch's header must carry: those of its rectangles.
Rect BoundsOf(const std::vector<Rect>& rects) {
  // Starts from the header's own default bounds, so that no rectangles at all give the same result
  // as an empty batch.
  Rect bound = RegionDataHeader().rcBound;
  for (const Rect& r : rects) {
    bound.left = std::min(bound.left, r.left);
    bound.top = std::min(bound.top, r.top);
    bound.right = std::max(bound.right, r.right);
    bound.bottom = std::max(bound.bottom, r.bottom);
  }
  return bound;
}

TEST(ScanRegionRuns, MatchesTheReferenceOnRandomPictures) {
  // The fixed seed gives the same pictures in every run, so a failing round can be repeated.
  std::mt19937 random(20240601);
  // The third colour differs from white by one step of red and must not be taken for the key.
  const Colour palette[] = {kWhite, kRed, MakeColour(254, 255, 255), MakeColour(0, 0, 0)};
  for (int round = 0; round < 60; ++round) {
    // Widths across several 64-pixel words, and rows long enough to split batches.
    const int32_t w = 1 + static_cast<int32_t>(random() % (round < 40 ? 70 : 300));
    const int32_t h = 1 + static_cast<int32_t>(random() % 70);
    std::vector<Colour> colours(static_cast<size_t>(w) * h);
    for (Colour& c : colours) c = palette[random() % (round % 2 ? 2 : 4)];
    const bool transparent = round % 3 != 0;
    // The padding of 0 to 3 bytes also gives pitches that are not a multiple of four.
    const RecordingBatches out = Scan(Pixels(w, h, colours, round % 4), kWhite, transparent);
    EXPECT_EQ(out.All(), ReferenceRuns(w, h, colours, kWhite, transparent)) << w << " x " << h;
    for (const Batch& batch : out.batches) EXPECT_EQ(batch.header.rcBound, BoundsOf(batch.rects));
  }
}

TEST(ScanRegionRuns, AnEmptyBitmapGivesOneEmptyBatch) {
  RecordingBatches out;
  // A null pointer is accepted here because there are no rows to read.
  EXPECT_TRUE(ScanRegionRuns(nullptr, 0, 0, 0, kWhite, true, out));
  ASSERT_EQ(out.batches.size(), 1u);
  EXPECT_EQ(out.batches[0].header.nCount, 0u);
}

}  // namespace
