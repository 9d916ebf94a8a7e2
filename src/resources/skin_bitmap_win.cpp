#include "resources/skin_bitmap_win.h"

#include <new>

#include "resources/bmp_header.h"

namespace {

// Describes the freshly loaded bitmap and selects it into a memory device
// context of its own, where it stays until the picture goes.
bool SelectIntoOwnDC(SkinBitmap::Picture& picture, BitmapInfo& info) {
  BITMAP bitmap{};
  if (GetObjectA(picture.m_hBitmap, sizeof bitmap, &bitmap) == 0) bitmap = BITMAP{};
  info.bmType = bitmap.bmType;
  info.bmWidth = bitmap.bmWidth;
  info.bmHeight = bitmap.bmHeight;
  info.bmWidthBytes = bitmap.bmWidthBytes;
  info.bmPlanes = bitmap.bmPlanes;
  info.bmBitsPixel = bitmap.bmBitsPixel;
  if (!picture.m_dc.Attach(CreateCompatibleDC(nullptr))) return false;
  picture.m_pOldObject = picture.m_dc.SelectObject(picture.m_hBitmap);
  return true;
}

// Takes a bitmap the system has just loaded (or not) into a new picture.
std::unique_ptr<SkinBitmap::Picture> Adopt(HBITMAP loaded, BitmapInfo& info) {
  if (!loaded) return nullptr;
  std::unique_ptr<SkinBitmap::Picture> picture(new (std::nothrow) SkinBitmap::Picture);
  if (!picture) {
    DeleteObject(loaded);
    return nullptr;
  }
  picture->m_hBitmap = loaded;
  BitmapInfo described;
  if (!SelectIntoOwnDC(*picture, described)) return nullptr;
  info = described;
  return picture;
}

}  // namespace

SkinBitmap::Picture::~Picture() {
  if (m_pOldObject) m_dc.SelectObject(m_pOldObject);
  if (m_hBitmap) DeleteObject(m_hBitmap);
}

SkinBitmap::SkinBitmap() = default;
SkinBitmap::~SkinBitmap() = default;

bool SkinBitmap::LoadFromFile(const std::string& path) {
  if (!m_pPicture) {
    // The system's loader takes a cut or empty file for a picture (of
    // whatever lies behind it in memory): such a file is refused first.
    BitmapInfo checked;
    if (!ReadBmpFile(path, checked)) return false;
    m_pPicture = Adopt(static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), path.c_str(),
                                                       IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)),
                       m_info);
    if (!m_pPicture) return false;
  }
  m_bBuiltIn = 0;
  return true;
}

bool SkinBitmap::LoadFromResource(const char* name) {
  if (!m_pPicture) {
    m_pPicture = Adopt(LoadBitmapA(GetModuleHandleA(nullptr), name), m_info);
    if (!m_pPicture) return false;
  }
  m_bBuiltIn = 1;
  return true;
}

HDC GetMemDC(const SkinBitmap& bitmap) {
  const SkinBitmap::Picture* picture = bitmap.GetPicture();
  return picture ? picture->m_dc.GetSafeHdc() : nullptr;
}
