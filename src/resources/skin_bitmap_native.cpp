#include <string>

#include "platform/text.h"
#include "resources/bmp_header.h"
#include "resources/skin_bitmap.h"

// Linux has no graphics system to hold the picture: the stand-in checks the
// file as the Windows build does before it loads one, and keeps what the
// header says in a record of its own that takes the place of the handle.

SkinBitmap::~SkinBitmap() { delete static_cast<BitmapInfo*>(m_hBitmap); }

bool SkinBitmap::LoadFromFile(const std::string& path) {
  if (!m_hBitmap) {
    BitmapInfo info;
    if (!ReadBmpFile(path, info)) return false;
    m_info = info;
    m_hBitmap = new BitmapInfo(info);
  }
  m_bBuiltIn = 0;
  return true;
}

bool SkinBitmap::LoadFromResource(const char* name) {
  if (!m_hBitmap) {
    // The one bitmap among the program's resources (src/setup.rc).
    if (!name || !EqualsNoCase(name, BUILTIN_BAR_NAME)) return false;
    m_info = BitmapInfo{0,
                        BUILTIN_BAR_WIDTH,
                        BUILTIN_BAR_HEIGHT,
                        (BUILTIN_BAR_WIDTH * BUILTIN_BAR_BITS + 15) / 16 * 2,
                        1,
                        BUILTIN_BAR_BITS};
    m_hBitmap = new BitmapInfo(m_info);
  }
  m_bBuiltIn = 1;
  return true;
}
