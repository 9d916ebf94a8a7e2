#include "platform/gdi_win.h"

#include <cstring>

void CGdiObject::DeleteObject() {
  if (m_hObject) ::DeleteObject(m_hObject);
  m_hObject = nullptr;
}

bool CGdiObject::Attach(HGDIOBJ object) {
  DeleteObject();
  m_hObject = object;
  return object != nullptr;
}

bool CBrush::CreateHollowBrush() {
  LOGBRUSH hollow{};
  hollow.lbStyle = BS_NULL;
  return Attach(::CreateBrushIndirect(&hollow));
}

bool CFont::CreatePointFont(int pointTenths, const char* face, HDC dc) {
  HDC screen = dc ? nullptr : GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(dc ? dc : screen, LOGPIXELSY);
  if (screen) ReleaseDC(nullptr, screen);
  LOGFONTA font{};
  // Negative: the height of the characters, not of the cell. 720 tenths of a
  // point make an inch.
  font.lfHeight = -MulDiv(pointTenths, pixelsPerInch, 720);
  font.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return Attach(::CreateFontIndirectA(&font));
}
