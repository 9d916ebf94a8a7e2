/*
 * Draws a bitmap through GDI into a 32-bit section whose memory can be read directly, has
 * ScanRegionRuns turn that memory into rectangles, and joins the resulting batches into one
 * region. CombinedRegion keeps the handle from batch to batch; BitmapToRegion passes it to the
 * caller, or deletes it when the scan fails.
 */
#include "resources/bitmap_region_win.h"

#include <cstddef>

#include "resources/region_runs.h"

// CombinedRegion casts the scanner's header to RGNDATA, so a differing layout has to stop the
// build.
static_assert(sizeof(RGNDATAHEADER) == sizeof(RegionDataHeader), "region header");
static_assert(offsetof(RGNDATAHEADER, nCount) == offsetof(RegionDataHeader, nCount),
              "region count");
static_assert(offsetof(RGNDATAHEADER, rcBound) == offsetof(RegionDataHeader, rcBound),
              "region bounds");
static_assert(RDH_RECTANGLES == REGION_TYPE_RECTANGLES, "region type");

namespace {

// Every batch becomes a region of its own, joined into the first.
class CombinedRegion : public RegionBatches {
 public:
  void Add(const RegionDataHeader* data, size_t size) override {
    HRGN part =
        ExtCreateRegion(nullptr, static_cast<DWORD>(size), reinterpret_cast<const RGNDATA*>(data));
    if (!part) return;
    if (result) {
      // CombineRgn does not take part over, so it is deleted here; the first batch's handle stays
      // alive as result itself.
      CombineRgn(result, result, part, RGN_OR);
      DeleteObject(part);
    } else {
      result = part;
    }
  }
  HRGN result = nullptr;
};

}  // namespace

HRGN BitmapToRegion(HBITMAP bitmap, const RECT& size, COLORREF keyColour, bool keyIsTransparent) {
  if (!bitmap) return nullptr;
  HDC pixelsDC = CreateCompatibleDC(nullptr);
  if (!pixelsDC) return nullptr;
  BITMAP source{};
  GetObjectA(bitmap, sizeof source, &source);

  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = source.bmWidth;
  format.bmiHeader.biHeight = source.bmHeight;  // positive: rows bottom-up
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP pixels = CreateDIBSection(pixelsDC, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!pixels || !bits) {
    if (pixels) DeleteObject(pixels);
    DeleteDC(pixelsDC);
    return nullptr;
  }
  HGDIOBJ oldPixels = SelectObject(pixelsDC, pixels);
  HDC sourceDC = CreateCompatibleDC(pixelsDC);
  if (!sourceDC) {
    SelectObject(pixelsDC, oldPixels);
    DeleteObject(pixels);
    DeleteDC(pixelsDC);
    return nullptr;
  }

  BITMAP copy{};
  GetObjectA(pixels, sizeof copy, &copy);
  const size_t pitch = (static_cast<size_t>(copy.bmWidthBytes) + 3) / 4 * 4;
  HGDIOBJ oldSource = SelectObject(sourceDC, bitmap);
  // The section clips the drawing: a 200 x 100 bitmap with a size of 400 x 200 leaves the top left
  // quarter of the enlarged picture to scan.
  StretchBlt(pixelsDC, 0, 0, size.right - size.left, size.bottom - size.top, sourceDC, 0, 0,
             source.bmWidth, source.bmHeight, SRCCOPY);
  // The pixels are read from memory next: the drawing must be done by then.
  GdiFlush();

  CombinedRegion region;
  const bool scanned = ScanRegionRuns(static_cast<const uint8_t*>(bits), source.bmWidth,
                                      source.bmHeight, pitch, keyColour, keyIsTransparent, region);
  if (!scanned && region.result) {
    // Out of memory half way: a part of the shape would be worse than none.
    DeleteObject(region.result);
    region.result = nullptr;
  }

  // A bitmap cannot be deleted while a device context holds it, so the earlier objects go back in
  // first; the region depends on none of these.
  SelectObject(sourceDC, oldSource);
  SelectObject(pixelsDC, oldPixels);
  DeleteDC(sourceDC);
  DeleteDC(pixelsDC);
  DeleteObject(pixels);
  return region.result;
}
