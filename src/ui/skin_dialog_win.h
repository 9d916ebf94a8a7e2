#pragma once

// The base of every wizard page: a modal dialog without a system caption that
// paints itself from the skin, owns the page texts and the wizard buttons, and
// routes Enter and Escape by the keyboard focus. Win32 edge.
//
// A caller constructs a page, sets its texts and buttons, runs DoModal (1 Next,
// 2 Cancel, 6 Finish, 7 Back, -1 when the window cannot be created) and reads
// the page's answer before deleting it. A page object is run once.

#include <windows.h>

#include <memory>
#include <string>

#include "platform/gdi_win.h"
#include "platform/geometry.h"
#include "platform/wnd_win.h"
#include "ui/page_buttons.h"
#include "ui/skin_button_win.h"

class CSkinDialog : public CDialog {
 public:
  explicit CSkinDialog(HWND parent = nullptr);
  ~CSkinDialog() override;

  void SetCaption(const std::string& text) { m_strCaption = text; }
  void SetTopText(const std::string& text) { m_strTopText = text; }
  void SetBottomText(const std::string& text) { m_strBottomText = text; }
  void SetVersionText(const std::string& text) { m_strVersionText = text; }
  // Before DoModal: the button places are fixed when the window is created.
  void SetButtons(int flags) { m_nButtons = flags; }

  bool m_bConfirmCancel = true;  // ask before cancelling

 protected:
  int OnCreate() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  // The derived pages' handlers of their own controls' commands (Back is the
  // base's); TRUE when handled.
  virtual BOOL OnControlCommand(int id, int code, HWND control) {
    (void)id, (void)code, (void)control;
    return FALSE;
  }
  // WM_PAINT, between BeginPaint and EndPaint; pages that override it call
  // DrawPageTexts first.
  virtual void OnPaint(HDC dc) { DrawPageTexts(dc); }
  void DrawPageTexts(HDC dc);

  // Shows or hides Next or Finish as a check page's choice asks, with the flags.
  void ApplyAdvanceChange(const AdvanceChange& change);
  // The radio pages' WM_ACTIVATEAPP: coming back, the focus goes to the chosen
  // control (if there is one), never to another radio button; going away, it
  // is parked on the Finish button.
  void MoveFocusOnActivation(bool activating, const CWnd* chosen);
  // The control as the layout rectangle says.
  static RECT ToRect(const Rect& rect) {
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
  }

  int m_nButtons = 0;
  CBrush m_brCaption;
  Rect m_rcBack;
  Rect m_rcNext;  // Next and Finish share it
  Rect m_rcCancel;
  std::unique_ptr<CSkinButton> m_pBack;
  std::unique_ptr<CSkinButton> m_pNext;
  std::unique_ptr<CSkinButton> m_pCancel;
  std::unique_ptr<CSkinButton> m_pFinish;
  CFont m_font;
  int m_nLineHeight = 0;
  std::string m_strCaption;
  std::string m_strTopText;
  std::string m_strBottomText;
  std::string m_strVersionText;
  Rect m_rcTopText;
  Rect m_rcBar;
  Rect m_rcVersion;
  Rect m_rcControls;  // the derived pages' controls; its last 51 pixels hold the bottom text

 private:
  bool EraseBackground(HDC dc);
  CommandFocus FocusOwner() const;
  bool AdvanceShown() const;
  void CancelPath();
};
