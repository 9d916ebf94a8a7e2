#include <windows.h>

#include "resources/bmp_header.h"
#include "resources/skin_bitmap.h"

namespace {

// Describes the freshly loaded bitmap and selects it into a memory device
// context of its own, where it stays until the object goes.
bool SelectIntoOwnDC(SkinBitmap& skin) {
  BITMAP bitmap{};
  if (GetObjectA(static_cast<HBITMAP>(skin.m_hBitmap), sizeof bitmap, &bitmap) == 0)
    bitmap = BITMAP{};
  skin.m_info.bmType = bitmap.bmType;
  skin.m_info.bmWidth = bitmap.bmWidth;
  skin.m_info.bmHeight = bitmap.bmHeight;
  skin.m_info.bmWidthBytes = bitmap.bmWidthBytes;
  skin.m_info.bmPlanes = bitmap.bmPlanes;
  skin.m_info.bmBitsPixel = bitmap.bmBitsPixel;
  if (!skin.m_dc.Attach(CreateCompatibleDC(nullptr))) return false;
  skin.m_pOldObject = skin.m_dc.SelectGdiObject(skin.m_hBitmap);
  return true;
}

}  // namespace

SkinBitmap::~SkinBitmap() {
  if (m_pOldObject) m_dc.SelectGdiObject(m_pOldObject);
  if (m_hBitmap) DeleteObject(static_cast<HGDIOBJ>(m_hBitmap));
}

bool SkinBitmap::LoadFromFile(const std::string& path) {
  if (!m_hBitmap) {
    // The system's loader takes a cut or empty file for a picture (of
    // whatever lies behind it in memory): such a file is refused first.
    BitmapInfo checked;
    if (!ReadBmpFile(path, checked)) return false;
    m_hBitmap =
        LoadImageA(GetModuleHandleA(nullptr), path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (!m_hBitmap || !SelectIntoOwnDC(*this)) return false;
  }
  m_bBuiltIn = 0;
  return true;
}

bool SkinBitmap::LoadFromResource(const char* name) {
  if (!m_hBitmap) {
    m_hBitmap = LoadBitmapA(GetModuleHandleA(nullptr), name);
    if (!m_hBitmap || !SelectIntoOwnDC(*this)) return false;
  }
  m_bBuiltIn = 1;
  return true;
}
