#pragma once

#include <cstdint>
#include <string>

#include "platform/progress.h"
#include "platform/wnd_win.h"

// The small modeless window of long work on the user-interface thread (dialog
// template 145): a text, a bar, and a Cancel button that only clears the
// caller's running flag. Visible from construction to destruction. It is the
// Windows build's progress window: the work reports to it as to any other.
class CProgressDlg : public CDialog, public ProgressWindow {
 public:
  // An empty title gives the caption "Setup " and the version.
  CProgressDlg(uint8_t* pbRunning, bool bHideCancel, const std::string& title,
               HWND parent = nullptr);
  ~CProgressDlg() override;

  // The text above the bar and the bar's range (16 bits each).
  void SetText(const std::string& text, int minimum, int maximum) override;
  void SetPos(int position) override;
  // Delivers every waiting message of the thread, then lets the application's
  // idle work run; false when the quit message came (it is posted again).
  bool PumpMessages() override;

 protected:
  BOOL OnInitDialog() override;
  // Enter and the dialog manager's IDOK come here, and do nothing: the window
  // belongs to the work it shows, and only its owner takes it away.
  void OnOK() override {}
  // Cancel and Escape come here; the window stays open.
  void OnCancel() override;

 private:
  uint8_t* m_pbRunning;
  uint8_t m_bHideCancel;
};
