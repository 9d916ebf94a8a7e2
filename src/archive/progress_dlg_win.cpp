/*
 * Shows the progress of long work in a modeless Windows dialog, made by a factory that hides the
 * dialog type from its callers. Text, range and position go to the dialog's controls as messages.
 * The work has to call PumpMessages between its steps, since the window shares its thread.
 * Cancelling only writes through the caller's flag, so that byte must outlive the window.
 */
#include "archive/progress_dlg_win.h"

#include <commctrl.h>

#include <memory>
#include <new>

#include "platform/application.h"
#include "resource.h"

namespace {

// The bar is a common control: its class must be registered before the
// template that names it can be created.
void RegisterProgressClass() {
  // The static's initializer runs once, at the first dialog constructed.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)registered;
}

}  // namespace

CProgressDlg::CProgressDlg(uint8_t* pbRunning, bool bHideCancel, const std::string& title,
                           HWND parent)
    : CDialog(IDD_PROGRESS, parent), m_pbRunning(pbRunning), m_bHideCancel(bHideCancel ? 1 : 0) {
  RegisterProgressClass();
  if (!Create(nullptr)) return;
  // Qualified because the three-argument SetText of this class hides the one that sets the
  // caption.
  CWnd::SetText(ProgressCaption(title));
  ShowWindow(SW_SHOW);
  if (m_bHideCancel) ::ShowWindow(GetDlgItem(IDCANCEL), SW_HIDE);
}

CProgressDlg::~CProgressDlg() { DestroyWindow(); }

BOOL CProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CWnd::SetText(ProgressCaption(""));
  return TRUE;
}

void CProgressDlg::OnCancel() {
  if (m_pbRunning) *m_pbRunning = 0;
}

void CProgressDlg::SetText(const std::string& text, int minimum, int maximum) {
  SetDlgItemTextA(m_hWnd, IDC_PROGRESS_TEXT, text.c_str());
  // Both ends share one parameter, minimum in the low word: 0 and 100 give 0x00640000.
  SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETRANGE, 0, MAKELPARAM(minimum, maximum));
}

void CProgressDlg::SetPos(int position) {
  SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

bool CProgressDlg::PumpMessages() {
  MSG message;
  // The peek leaves the message queued for PumpThreadMessage to take.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    if (!PumpThreadMessage()) {
      // The loop outside ours must still see it.
      PostQuitMessage(0);
      return false;
    }
  }
  if (CWinApp* app = AfxGetApp()) {
    // Idle work repeats with a rising count until OnIdle returns false.
    for (long count = 0; app->OnIdle(count); ++count) {
    }
  }
  return true;
}

namespace {

class DialogProgressWindows : public ProgressWindows {
 public:
  std::unique_ptr<ProgressWindow> Create(uint8_t* running, bool hideCancel,
                                         const std::string& title) override {
    std::unique_ptr<CProgressDlg> dialog(new (std::nothrow)
                                             CProgressDlg(running, hideCancel, title));
    // The constructor cannot return a failure, so a null window handle reports it here.
    if (!dialog || !dialog->m_hWnd) return nullptr;
    return dialog;
  }
};

}  // namespace

ProgressWindows& ProgressWindows::Default() {
  static DialogProgressWindows windows;
  return windows;
}
