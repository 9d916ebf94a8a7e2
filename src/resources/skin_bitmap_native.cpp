#include <new>
#include <string>

#include "platform/text.h"
#include "resources/bmp_header.h"
#include "resources/skin_bitmap.h"

// Linux has no graphics system to hold the picture: the stand-in checks the
// file as the Windows build does before it loads one, and keeps what the
// header says; its picture only marks the bitmap as loaded.
struct SkinBitmap::Picture {};

SkinBitmap::SkinBitmap() = default;
SkinBitmap::~SkinBitmap() = default;

bool SkinBitmap::LoadFromFile(const std::string& path) {
  if (!m_pPicture) {
    BitmapInfo info;
    if (!ReadBmpFile(path, info)) return false;
    m_info = info;
    m_pPicture.reset(new (std::nothrow) Picture);
    if (!m_pPicture) return false;
  }
  m_bBuiltIn = 0;
  return true;
}

bool SkinBitmap::LoadFromResource(const char* name) {
  if (!m_pPicture) {
    // The one bitmap among the program's resources (src/setup.rc).
    if (!name || !EqualsNoCase(name, BUILTIN_BAR_NAME)) return false;
    m_info = BitmapInfo{0,
                        BUILTIN_BAR_WIDTH,
                        BUILTIN_BAR_HEIGHT,
                        (BUILTIN_BAR_WIDTH * BUILTIN_BAR_BITS + 15) / 16 * 2,
                        1,
                        BUILTIN_BAR_BITS};
    m_pPicture.reset(new (std::nothrow) Picture);
    if (!m_pPicture) return false;
  }
  m_bBuiltIn = 1;
  return true;
}
