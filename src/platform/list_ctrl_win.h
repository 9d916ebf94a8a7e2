#pragma once

// The list-view control, as the long option lists use it: a report list whose
// rows the page supplies on request (owner data). Win32 edge only.

#include <windows.h>

#include <commctrl.h>

#include "platform/wnd_win.h"

class CListCtrl : public CControl {
 public:
  // Registers the common controls' classes on first use.
  BOOL Create(DWORD style, const RECT& rect, HWND parent, int id);

  void SetExtendedStyle(DWORD style) {
    ::SendMessageA(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style));
  }
  void SetTextBkColor(COLORREF colour) {
    ::SendMessageA(m_hWnd, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(colour));
  }
  int InsertColumn(int column, const char* title, int format, int width);
  void SetItemCountEx(int count, DWORD flags) {
    ::SendMessageA(m_hWnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(count),
                   static_cast<LPARAM>(flags));
  }
  BOOL SetItemState(int item, UINT state, UINT mask);
  UINT GetItemState(int item, UINT mask) const {
    return static_cast<UINT>(
        ::SendMessageA(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(item), mask));
  }
  BOOL EnsureVisible(int item, BOOL partialOk) {
    return static_cast<BOOL>(
        ::SendMessageA(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOk));
  }
};
