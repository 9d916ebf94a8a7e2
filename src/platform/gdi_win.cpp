/*
 * Creates GDI brushes and fonts and hands each to Attach, which makes the object its owner.
 */
#include "platform/gdi_win.h"

void CGdiObject::DeleteObject() {
  if (m_hObject) ::DeleteObject(m_hObject);
  // Cleared so that the destructor cannot delete the same handle again.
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

bool CFont::CreateLike(int stockFont) {
  LOGFONTA font{};
  if (!GetObjectA(GetStockObject(stockFont), sizeof font, &font)) return false;
  return Attach(::CreateFontIndirectA(&font));
}
