#pragma once

// The pages of a long menu: its options in a list the page fills on request,
// with several rows chosen (check menus) or one (radio menus), and type-ahead
// over the option labels. The menu's selection flags follow the list's
// selection. Win32 edge.

#include <windows.h>

#include "platform/list_ctrl_win.h"
#include "ui/menu_pages_win.h"
#include "ui/type_ahead.h"

class CCheckMenuListPage : public CCheckMenuPage {
 public:
  explicit CCheckMenuListPage(Menu& menu, HWND parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnPaint(HDC dc) override { DrawPageTexts(dc); }
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  CListCtrl m_list;
  TypeAhead m_typeAhead;  // the prefix and the time of its last key
};

class CRadioMenuListPage : public CRadioMenuPage {
 public:
  explicit CRadioMenuListPage(Menu& menu, HWND parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnPaint(HDC dc) override { DrawPageTexts(dc); }
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  // The radio page's clicks do not apply: the list is the only option control.
  BOOL OnControlCommand(int id, int code, HWND control) override {
    return CSkinDialog::OnControlCommand(id, code, control);
  }

  CListCtrl m_list;
  TypeAhead m_typeAhead;
};
