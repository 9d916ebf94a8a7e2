/*
 * Checks BitmapToRegion against pixel listings made independently of it. RegionRects reads a
 * region back as rectangles, Coverage marks the pixels they cover, and Inside works out the same
 * mask from the colours that ReadListing took from the listing; the two masks must be equal.
 * Further tests pin exact rectangles, the empty region, a region of many rectangles, a stretched
 * bitmap and the null bitmap. The caller owns both the loaded bitmap and the region, so the tests
 * end by deleting them.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "resources/bitmap_region_win.h"

// The bitmaps come from ImageMagick (make_bitmaps.sh, run by CTest before
// these tests), each with a listing of its pixels: the region the system
// builds from our rectangles must cover exactly the pixels the listing says.
namespace {

// Wine by default maps drive Z: to the root of the host's file system, which puts the build's
// native folder within reach of the Windows calls below.
std::string BitmapFolder() { return std::string("Z:") + NativeToWindowsPath(REGION_BITMAPS_DIR); }

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;  // top row first
  // Pixels lie row after row, so in a picture 3 wide At(2, 1) reads index 1 * 3 + 2 = 5. Both
  // coordinates must lie inside the picture.
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// "x,y: (r,g,b)  #RRGGBB  name", one line a pixel.
bool ReadListing(const std::string& name, Picture& picture) {
  FILE* file = std::fopen((BitmapFolder() + "\\" + name + ".txt").c_str(), "r");
  if (!file) return false;
  char line[256];
  // The first line must give the size; without both numbers the pixel array cannot be laid out,
  // and the load fails.
  if (!std::fgets(line, sizeof line, file) ||
      std::sscanf(line, "# ImageMagick pixel enumeration: %d,%d", &picture.width,
                  &picture.height) != 2) {
    std::fclose(file);
    return false;
  }
  // RGB() leaves the top byte zero, so this filler equals no real colour: a pixel that the listing
  // leaves out counts as different from any key.
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0xFFFFFFFF);
  int x, y;
  unsigned rgb;
  while (std::fgets(line, sizeof line, file)) {
    const char* hash = std::strchr(line, '#');
    // The colour is read from the # on, whatever the columns before it hold, and %6x stops after
    // six digits, so further digits such as an alpha pair are ignored. hash is tested before the
    // second sscanf, which would otherwise read from null. Lines of another form are skipped.
    if (std::sscanf(line, "%d,%d:", &x, &y) != 2 || !hash || std::sscanf(hash, "#%6x", &rgb) != 1)
      continue;
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
    // The listing has red in its highest byte, a COLORREF in its lowest: #FF0000 becomes 0x0000FF.
    picture.pixels[static_cast<size_t>(y) * picture.width + x] =
        RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
  }
  std::fclose(file);
  return true;
}

// With both sizes 0 and no LR_DEFAULTSIZE the bitmap keeps the file's own size. The result is null
// if the file cannot be loaded.
HBITMAP LoadBitmapFile(const std::string& name) {
  return static_cast<HBITMAP>(LoadImageA(nullptr, (BitmapFolder() + "\\" + name + ".bmp").c_str(),
                                         IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

// Asks twice: the first call, without a buffer, gives the size needed, and the second fills it. An
// empty result can mean an empty region or a failed call, so a test for emptiness has to ask
// GetRgnBox as well.
std::vector<RECT> RegionRects(HRGN region) {
  std::vector<RECT> rects;
  const DWORD size = GetRegionData(region, 0, nullptr);
  if (size == 0) return rects;
  std::vector<char> buffer(size);
  RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (GetRegionData(region, size, data) != size) return rects;
  const RECT* first = reinterpret_cast<const RECT*>(data->Buffer);
  rects.assign(first, first + data->rdh.nCount);
  return rects;
}

// Which pixels of a width x height area the region covers, by its rectangles.
std::vector<bool> Coverage(HRGN region, int width, int height) {
  std::vector<bool> covered(static_cast<size_t>(width) * height, false);
  for (const RECT& r : RegionRects(region)) {
    // A RECT is half open: {1, 0, 2, 1} covers the single pixel 1,0.
    for (LONG y = r.top; y < r.bottom; ++y) {
      for (LONG x = r.left; x < r.right; ++x) {
        // A pixel outside fails the test but is not marked, since x = width would land on the
        // first pixel of the next row.
        if (x >= 0 && y >= 0 && x < width && y < height)
          covered[static_cast<size_t>(y) * width + x] = true;
        else
          ADD_FAILURE() << "rectangle outside the bitmap at " << x << "," << y;
      }
    }
  }
  return covered;
}

// With a transparent key the pixels of other colours are inside, otherwise just those of the key
// colour. For a white key, a red pixel gives true == true, inside, or true == false, outside.
std::vector<bool> Inside(const Picture& picture, COLORREF key, bool keyIsTransparent) {
  std::vector<bool> inside(picture.pixels.size());
  for (size_t i = 0; i < inside.size(); ++i)
    inside[i] = (picture.pixels[i] != key) == keyIsTransparent;
  return inside;
}

struct RegionCase {
  const char* name;
  bool keyFromFirstPixel;  // otherwise white
  bool keyIsTransparent;
};

TEST(BitmapToRegion, CoversExactlyThePixelsInsideTheShape) {
  const RegionCase cases[] = {
      {"example", false, true}, {"example", false, false}, {"allkey", false, false},
      {"checker", false, true}, {"mono", false, true},     {"mono", false, false},
      {"plasma", true, true},   {"plasma", true, false},   {"plasma16", true, true},
  };
  for (const RegionCase& c : cases) {
    Picture picture;
    ASSERT_TRUE(ReadListing(c.name, picture)) << c.name;
    HBITMAP bitmap = LoadBitmapFile(c.name);
    ASSERT_NE(bitmap, nullptr) << c.name;
    const COLORREF key = c.keyFromFirstPixel ? picture.At(0, 0) : RGB(255, 255, 255);
    const RECT size{0, 0, picture.width, picture.height};
    HRGN region = BitmapToRegion(bitmap, size, key, c.keyIsTransparent);
    ASSERT_NE(region, nullptr) << c.name;
    // Compared within EXPECT_TRUE, so a failure names the case and does not print the elements of
    // two masks.
    EXPECT_TRUE(Coverage(region, picture.width, picture.height) ==
                Inside(picture, key, c.keyIsTransparent))
        << c.name << (c.keyIsTransparent ? " transparent key" : " opaque key");
    DeleteObject(region);
    DeleteObject(bitmap);
  }
}

TEST(BitmapToRegion, GivesTheRectanglesOfTheSmallExample) {
  HBITMAP bitmap = LoadBitmapFile("example");
  ASSERT_NE(bitmap, nullptr);
  HRGN region = BitmapToRegion(bitmap, RECT{0, 0, 3, 2}, RGB(255, 255, 255), true);
  ASSERT_NE(region, nullptr);
  const std::vector<RECT> rects = RegionRects(region);
  // In this 3 x 2 picture, pixel 1 of the top row and pixels 0 and 1 of the second are not white.
  // The two runs differ in their left edge, so they cannot join into one rectangle.
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_TRUE(EqualRect(&rects[0], std::vector<RECT>{{1, 0, 2, 1}}.data()));
  EXPECT_TRUE(EqualRect(&rects[1], std::vector<RECT>{{0, 1, 2, 2}}.data()));
  DeleteObject(region);
  DeleteObject(bitmap);
}

TEST(BitmapToRegion, AllKeyGivesAnEmptyRegion) {
  HBITMAP bitmap = LoadBitmapFile("allkey");
  ASSERT_NE(bitmap, nullptr);
  // No pixel is inside, yet the result is a real region with nothing in it and not null, which is
  // the answer when there is no bitmap.
  HRGN region = BitmapToRegion(bitmap, RECT{0, 0, 40, 30}, RGB(255, 255, 255), true);
  ASSERT_NE(region, nullptr);
  RECT box;
  EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
  EXPECT_TRUE(RegionRects(region).empty());
  DeleteObject(region);
  DeleteObject(bitmap);
}

// The expected region comes from one ExtCreateRegion call on a 1 x 1 rectangle for each pixel that
// is not white. EqualRgn compares the shapes, so it does not matter how either region was put
// together.
TEST(BitmapToRegion, ManyRunsGiveTheRegionOfAllRectanglesAtOnce) {
  Picture picture;
  ASSERT_TRUE(ReadListing("checker", picture));
  std::vector<char> buffer(sizeof(RGNDATAHEADER));
  std::vector<RECT> runs;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.At(x, y) != RGB(255, 255, 255)) runs.push_back(RECT{x, y, x + 1, y + 1});
    }
  }
  // Without this check a changed picture could let the test pass on a handful of rectangles.
  ASSERT_GT(runs.size(), 2000u);
  buffer.resize(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
  // Taken after the resize, which may move the storage. For 2001 runs the buffer has 32 + 2001 *
  // 16 = 32048 bytes.
  RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
  data->rdh = RGNDATAHEADER{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(runs.size()),
                            0, RECT{0, 0, picture.width, picture.height}};
  std::memcpy(data->Buffer, runs.data(), runs.size() * sizeof(RECT));
  HRGN atOnce = ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data);
  ASSERT_NE(atOnce, nullptr);

  HBITMAP bitmap = LoadBitmapFile("checker");
  ASSERT_NE(bitmap, nullptr);
  HRGN region =
      BitmapToRegion(bitmap, RECT{0, 0, picture.width, picture.height}, RGB(255, 255, 255), true);
  ASSERT_NE(region, nullptr);
  EXPECT_TRUE(EqualRgn(region, atOnce));
  DeleteObject(region);
  DeleteObject(atOnce);
  DeleteObject(bitmap);
}

TEST(BitmapToRegion, ScansTheBitmapsOwnSizeOfTheStretchedCopy) {
  // Twice the size: the scanned 3 x 2 is the top left of the doubled picture,
  // white, white, red on both rows.
  HBITMAP bitmap = LoadBitmapFile("example");
  ASSERT_NE(bitmap, nullptr);
  HRGN region = BitmapToRegion(bitmap, RECT{10, 20, 16, 24}, RGB(255, 255, 255), true);
  ASSERT_NE(region, nullptr);
  // The mask starts at 0,0 although the rectangle passed in starts at 10,20: its offset does not
  // move the region. Coverage would also fail on anything beyond 3 x 2.
  EXPECT_TRUE(Coverage(region, 3, 2) ==
              (std::vector<bool>{false, false, true, false, false, true}));
  DeleteObject(region);
  DeleteObject(bitmap);
}

TEST(BitmapToRegion, GivesNoneWithoutABitmap) {
  EXPECT_EQ(BitmapToRegion(nullptr, RECT{0, 0, 3, 2}, RGB(255, 255, 255), true), nullptr);
}

}  // namespace
