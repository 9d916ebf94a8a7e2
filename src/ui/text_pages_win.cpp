/*
 * Two wizard pages built around a read-only, scrolling text box. Both let the base create the
 * buttons first, then add their own controls inside its control area. The acceptance page keeps
 * Next hidden until its box is ticked, changing the button flags and the button's visibility
 * together.
 */
#include "ui/text_pages_win.h"

#include "ui/page_layout.h"

namespace {
constexpr DWORD kTextBoxStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY;
}

// Acceptance page.

CAcceptPage::CAcceptPage(HWND parent) : CSkinDialog(parent) {
  m_brWhite.CreateSolidBrush(RGB(255, 255, 255));
}

BOOL CAcceptPage::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  if (m_edit.Create(kTextBoxStyle, ToRect(AgreementTextRect(m_rcControls, m_nLineHeight)), m_hWnd,
                    IDC_FIRST_ITEM)) {
    m_edit.SetText(m_strAgreement);
  }
  m_check.Create(m_strAccept, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | BS_CHECKBOX,
                 ToRect(AcceptBoxRect(m_rcControls, m_nLineHeight)), m_hWnd, IDC_ACCEPT);
  // The base left the focus on Next, so it moves to the box before Next is hidden; returning FALSE
  // keeps it there.
  if (m_check.m_hWnd) m_check.SetFocus();
  // Next only once the user has accepted.
  m_nButtons &= ~BTN_NEXT;
  if (m_pNext && m_pNext->m_hWnd) m_pNext->ShowWindow(SW_HIDE);
  return FALSE;
}

bool CAcceptPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // A read-only edit control asks for its colours with WM_CTLCOLORSTATIC, not WM_CTLCOLOREDIT.
  if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLOREDIT || message == WM_CTLCOLORBTN) {
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    if (id == IDC_FIRST_ITEM || id == IDC_ACCEPT) {
      result = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(m_brWhite));
      return true;
    }
  }
  return CSkinDialog::OnMessage(message, wParam, lParam, result);
}

BOOL CAcceptPage::OnControlCommand(int id, int code, HWND control) {
  if (code != BN_CLICKED || (id != IDC_FIRST_ITEM && id != IDC_ACCEPT) || !m_check.m_hWnd) {
    return CSkinDialog::OnControlCommand(id, code, control);
  }
  // A BS_CHECKBOX button does not toggle itself, so GetCheck still gives the state before the
  // click: unchecked means the user is accepting now.
  const bool accepting = m_check.GetCheck() != BST_CHECKED;
  m_check.SetCheck(accepting ? BST_CHECKED : BST_UNCHECKED);
  if (accepting) {
    m_nButtons |= BTN_NEXT;
  } else {
    m_nButtons &= ~BTN_NEXT;
  }
  if (m_pNext && m_pNext->m_hWnd) {
    m_pNext->ShowWindow(accepting ? SW_SHOW : SW_HIDE);
    if (accepting) m_pNext->SetFocus();
  }
  return TRUE;
}

// Text page.

BOOL CTextPage::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  if (m_edit.Create(kTextBoxStyle | ES_WANTRETURN,
                    ToRect(BodyTextRect(m_rcControls, m_nLineHeight)), m_hWnd, IDC_FIRST_ITEM)) {
    m_edit.SetText(m_strBody);
  }
  // The dialog manager focuses the first visible tab stop: Next or Finish.
  return TRUE;
}
