#pragma once

#include <cstdint>
#include <string>

#include "platform/device_context.h"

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

// One skin bitmap, kept selected in a memory device context of its own for the
// whole run, so that painting a page is BitBlt from GetMemDC() and nothing else.
// The Windows build loads it for real; the native build checks the file as a
// bitmap loader would and keeps what its header says, with no device context.
class SkinBitmap {
 public:
  SkinBitmap() = default;
  ~SkinBitmap();
  SkinBitmap(const SkinBitmap&) = delete;
  SkinBitmap& operator=(const SkinBitmap&) = delete;

  // A .bmp file; true also when a bitmap was loaded before (it is kept).
  bool LoadFromFile(const std::string& path);
  // A bitmap among the program's resources; names match in any letter case.
  bool LoadFromResource(const char* name);

  // The memory device context holding the bitmap (an HDC on Windows).
  GdiHandle GetMemDC() const { return m_dc.GetSafeHdc(); }
  int32_t GetWidth() const { return m_info.bmWidth; }
  int32_t GetHeight() const { return m_info.bmHeight; }
  bool IsLoaded() const { return m_hBitmap != nullptr; }

  GdiHandle m_hBitmap = nullptr;
  GdiHandle m_pOldObject = nullptr;
  CDeviceContext m_dc;
  BitmapInfo m_info;
  uint8_t m_bBuiltIn = 0;  // came from the program's resources, not from a file
};
