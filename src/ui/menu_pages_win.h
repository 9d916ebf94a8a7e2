#pragma once

// The pages of a short menu: a column of check boxes (any number chosen) or of
// radio buttons (exactly one chosen). They work on the menu record itself: its
// selection flags follow every click, so the caller reads the choice from the
// menu once the page has ended. Win32 edge.

#include <windows.h>

#include <memory>

#include "menu/menu_script.h"
#include "ui/skin_dialog_win.h"
#include "ui/wizard_ui.h"

class CCheckMenuPage : public CSkinDialog {
 public:
  // The menu must have been read in full; it outlives the page.
  explicit CCheckMenuPage(Menu& menu, HWND parent = nullptr);
  ~CCheckMenuPage() override;

 protected:
  BOOL OnInitDialog() override;
  void OnPaint(HDC dc) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  BOOL OnControlCommand(int id, int code, HWND control) override;

  std::unique_ptr<CButton> m_buttons[CHECK_MENU_CAPACITY];
  CBrush m_brHollow;
  int m_nSavedButtons = 0;  // the flags as the caller set them
  Menu* m_pMenu;
};

class CRadioMenuPage : public CSkinDialog {
 public:
  // The menu must have been read in full; it outlives the page. The choice
  // starts at the first flagged option, or option 0.
  explicit CRadioMenuPage(Menu& menu, HWND parent = nullptr);
  ~CRadioMenuPage() override;

  // The chosen option: how the caller reads a radio menu's choice.
  virtual int GetSelection() { return m_nSelection; }

 protected:
  BOOL OnInitDialog() override;
  void OnPaint(HDC dc) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  BOOL OnControlCommand(int id, int code, HWND control) override;

  Menu* m_pMenu;
  int m_nSelection = 0;
  CBrush m_brHollow;
  std::unique_ptr<CButton> m_buttons[RADIO_MENU_CAPACITY];
};

// Shared by the option and item pages: the controls of a column of rows show
// the page through their background.
bool AnswerHollowBackground(UINT message, WPARAM wParam, LPARAM lParam, int firstId, int count,
                            const CBrush& hollow, LRESULT& result);
