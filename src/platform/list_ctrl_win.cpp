/*
 * Creates the list-view control and wraps those of its messages that need a filled structure.
 */
#include "platform/list_ctrl_win.h"

BOOL CListCtrl::Create(DWORD style, const RECT& rect, HWND parent, int id) {
  // The static initialiser runs once, at the first Create, before any list window is made.
  static const BOOL registered = [] {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
    return InitCommonControlsEx(&classes);
  }();
  (void)registered;  // a failure shows as a list that cannot be created
  return CControl::Create(WC_LISTVIEWA, "", style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, const char* title, int format, int width) {
  LVCOLUMNA info{};
  // The control reads only the fields named in mask.
  info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
  info.fmt = format;
  info.cx = width;
  info.pszText = const_cast<char*>(title);
  return static_cast<int>(::SendMessageA(m_hWnd, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column),
                                         reinterpret_cast<LPARAM>(&info)));
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  // The message takes the item from wParam, so iItem stays zero; item -1 changes every row.
  LVITEMA info{};
  info.state = state;
  info.stateMask = mask;
  return static_cast<BOOL>(::SendMessageA(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(item),
                                          reinterpret_cast<LPARAM>(&info)));
}
