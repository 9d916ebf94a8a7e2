// BitmapToRegion with the system's regions (run under Wine): the whole call,
// and how it divides between copying the pixels, scanning them into
// rectangles and making and joining the regions, each against the counting
// floor of the native benchmark.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bench/run_pattern.h"
#include "resources/bitmap_region_win.h"
#include "resources/region_runs.h"

namespace {

// The counter's ticks divided by its ticks per second, so in seconds; only the difference of two
// readings means anything.
double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Makes and joins the regions as BitmapToRegion does, timing only that.
class TimedRegions : public RegionBatches {
 public:
  // The first batch's region becomes the result and each later one is joined into it. CombineRgn
  // leaves its sources alone, so a joined part must be deleted here or its handle would leak.
  void Add(const RegionDataHeader* data, size_t size) override {
    const double start = Now();
    HRGN part =
        ExtCreateRegion(nullptr, static_cast<DWORD>(size), reinterpret_cast<const RGNDATA*>(data));
    if (part && result) {
      CombineRgn(result, result, part, RGN_OR);
      DeleteObject(part);
    } else if (part) {
      result = part;
    }
    seconds += Now() - start;
  }
  // Owned by whoever runs the scan: there is no destructor, so main deletes it after each round.
  HRGN result = nullptr;
  double seconds = 0;
};

// Drops every batch, so that a scan timed with it holds no region work.
class NoRegions : public RegionBatches {
 public:
  void Add(const RegionDataHeader*, size_t) override {}
};

}  // namespace

int main() {
  const std::vector<uint8_t> pattern = MakeRunPattern();
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = kPatternWidth;
  // A positive height makes the bitmap bottom-up, the row order of the pattern.
  format.bmiHeader.biHeight = kPatternHeight;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return 1;
  // One copy is enough: at 32 bits a pixel a row is 1024 * 4 = 4096 bytes, already a multiple of
  // four, so neither side pads its rows.
  std::memcpy(bits, pattern.data(), pattern.size());
  const uint8_t* pixels = static_cast<const uint8_t*>(bits);
  const size_t pitch = kPatternWidth * 4;
  const RECT size{0, 0, kPatternWidth, kPatternHeight};
  const int rounds = 20;

  // In seconds, and far above a real round, so the first round replaces them all.
  double floor = 1e9, scan = 1e9, whole = 1e9, building = 1e9, scanWithRegions = 1e9;
  uint32_t runs = 0;
  for (int round = 0; round < rounds; ++round) {
    double start = Now();
    runs = CountRuns(pixels, kPatternWidth, kPatternHeight, pitch, kPatternKey);
    floor = std::min(floor, Now() - start);

    NoRegions none;
    start = Now();
    ScanRegionRuns(pixels, kPatternWidth, kPatternHeight, pitch, kPatternKey, true, none);
    scan = std::min(scan, Now() - start);

    TimedRegions timed;
    start = Now();
    ScanRegionRuns(pixels, kPatternWidth, kPatternHeight, pitch, kPatternKey, true, timed);
    const double total = Now() - start;
    // The building time is kept from the same round as the fastest total. Two separate minima
    // could come from different rounds, and the percentage printed below would then compare
    // unrelated times.
    if (total < scanWithRegions) {
      scanWithRegions = total;
      building = timed.seconds;
    }
    // Deleted once the clock has been read, so that freeing the joined region counts in neither
    // figure.
    DeleteObject(timed.result);

    start = Now();
    HRGN region = BitmapToRegion(bitmap, size, kPatternKey, true);
    whole = std::min(whole, Now() - start);
    DeleteObject(region);
  }
  // The pixels belong to the bitmap, so it must outlive the last round.
  DeleteObject(bitmap);

  std::printf("1024 x 768, %u runs, best of %d (Wine):\n", runs, rounds);
  std::printf("  counting floor          %8.3f ms\n", floor * 1e3);
  std::printf("  scanning                %8.3f ms  %.2fx the floor\n", scan * 1e3, scan / floor);
  std::printf("  scanning + regions      %8.3f ms  region building %.1f%% of it\n",
              scanWithRegions * 1e3, 100.0 * building / scanWithRegions);
  std::printf("  BitmapToRegion, whole   %8.3f ms  %.2fx the floor\n", whole * 1e3, whole / floor);
  return 0;
}
