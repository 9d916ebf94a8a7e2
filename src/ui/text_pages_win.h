#pragma once

// Pages that show a longer text in a read-only, scrolling box: the agreement
// with its acceptance box (Next only while it is checked), and a plain text
// page (the install summary, the no-platform message). Win32 edge.

#include <windows.h>

#include <string>

#include "ui/skin_dialog_win.h"

class CAcceptPage : public CSkinDialog {
 public:
  explicit CAcceptPage(HWND parent = nullptr);

  void SetAgreementText(const std::string& text) { m_strAgreement = text; }
  void SetAcceptText(const std::string& text) { m_strAccept = text; }
  // Without a text the caller skips the page and counts the agreement as accepted.
  bool HasAgreementText() const { return !m_strAgreement.empty(); }

 protected:
  BOOL OnInitDialog() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  BOOL OnControlCommand(int id, int code, HWND control) override;

  std::string m_strAgreement;
  std::string m_strAccept;
  CButton m_check;
  CEdit m_edit;
  CBrush m_brWhite;
};

class CTextPage : public CSkinDialog {
 public:
  explicit CTextPage(HWND parent = nullptr) : CSkinDialog(parent) {}

  void SetBodyText(const std::string& text) { m_strBody = text; }

 protected:
  BOOL OnInitDialog() override;

  CEdit m_edit;
  std::string m_strBody;
};
