#pragma once

#include <cstdint>
#include <memory>
#include <string>

// What GetObjectA tells of a bitmap (the BITMAP record without its bits).
struct BitmapInfo {
  int32_t bmType = 0;
  int32_t bmWidth = 0;
  int32_t bmHeight = 0;
  int32_t bmWidthBytes = 0;
  uint16_t bmPlanes = 0;
  uint16_t bmBitsPixel = 0;
};

// The program's own side picture, a stand-by that completes the skin: pages
// never paint a built-in one.
constexpr const char* BUILTIN_BAR_NAME = "BAR.BMP";
constexpr int32_t BUILTIN_BAR_WIDTH = 160;
constexpr int32_t BUILTIN_BAR_HEIGHT = 320;
constexpr uint16_t BUILTIN_BAR_BITS = 1;

// One skin bitmap, as the rules see it: whether it is loaded, where it came
// from and its size. What the system holds of it (on Windows a bitmap kept
// selected in a memory device context of its own for the whole run, so that
// painting a page is BitBlt from GetMemDC() and nothing else) is its Picture,
// defined by each build's edge (skin_bitmap_win.h); the native build checks
// the file as a bitmap loader would and keeps what its header says.
class SkinBitmap {
 public:
  struct Picture;

  SkinBitmap();
  ~SkinBitmap();
  SkinBitmap(const SkinBitmap&) = delete;
  SkinBitmap& operator=(const SkinBitmap&) = delete;

  // A .bmp file; true also when a bitmap was loaded before (it is kept).
  bool LoadFromFile(const std::string& path);
  // A bitmap among the program's resources; names match in any letter case.
  bool LoadFromResource(const char* name);

  int32_t GetWidth() const { return m_info.bmWidth; }
  int32_t GetHeight() const { return m_info.bmHeight; }
  bool IsLoaded() const { return m_pPicture != nullptr; }
  // Null until loaded.
  const Picture* GetPicture() const { return m_pPicture.get(); }

  BitmapInfo m_info;
  uint8_t m_bBuiltIn = 0;  // came from the program's resources, not from a file

 private:
  // Set only once the whole load has succeeded: a failed one leaves none.
  std::unique_ptr<Picture> m_pPicture;
};
