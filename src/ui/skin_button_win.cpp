/*
 * Paints a push button from two pictures. DrawItem turns the flags Windows sends into a request,
 * ChooseButtonDrawing decides from it, and the blits carry that out.
 */
#include "ui/skin_button_win.h"

#include "resources/skin_bitmap_win.h"
#include "ui/button_appearance.h"

void CSkinButton::DrawItem(const DRAWITEMSTRUCT& item) {
  ButtonDrawRequest request;
  request.drawEntire = (item.itemAction & ODA_DRAWENTIRE) != 0;
  request.selectChanged = (item.itemAction & ODA_SELECT) != 0;
  request.focusChanged = (item.itemAction & ODA_FOCUS) != 0;
  request.focused = (item.itemState & ODS_FOCUS) != 0;
  request.pressed = (item.itemState & ODS_SELECTED) != 0;
  const ButtonDrawing drawing = ChooseButtonDrawing(request);

  const SkinBitmap* picture = drawing.picture == ButtonPicture::kFocused ? m_pFocused : m_pNormal;
  // Without a picture only the blits are skipped; a requested whole redraw still happens below.
  if (drawing.draw && picture) {
    HDC source = GetMemDC(*picture);
    const RECT& r = item.rcItem;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (drawing.copyInPlaceFirst)
      BitBlt(item.hDC, r.left, r.top, width, height, source, 0, 0, SRCCOPY);
    // With a shift of 1 the picture lands one pixel right and down, so the copy made in place
    // first fills the strip left open at the top and left.
    BitBlt(item.hDC, r.left + drawing.shift, r.top + drawing.shift, width, height, source, 0, 0,
           SRCCOPY);
  }
  if (drawing.redrawWhole) {
    InvalidateRect(m_hWnd, nullptr, TRUE);
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
}

bool CSkinButton::OnControlMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
  if (message != WM_ERASEBKGND) return false;
  result = TRUE;  // the picture covers the whole button
  return true;
}
