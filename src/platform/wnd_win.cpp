/*
 * Binds window objects to Win32 handles and routes window messages to their virtual handlers.
 * Attach stores the object as a property of the window, the window procedures find it again with
 * FromHandle, and Detach breaks the bond when either side goes. A control is subclassed, so its
 * messages reach OnControlMessage first and the class procedure after it; a dialog's messages pass
 * through DialogProc to Dispatch. An exception that escapes a handler called by these procedures
 * ends the process.
 */
#include "platform/wnd_win.h"

#include <cstdio>
#include <cstdlib>

namespace {
const char kObjectProperty[] = "SetupWindowObject";
const char kSystemProcProperty[] = "SetupSystemProc";  // a control's own class procedure
}  // namespace

HINSTANCE AppInstance() { return GetModuleHandleA(nullptr); }

BOOL PumpThreadMessage() {
  MSG message;
  const BOOL got = GetMessageA(&message, nullptr, 0, 0);
  if (got == 0) return FALSE;
  if (got == -1) return TRUE;  // nothing was taken; the caller looks again
  // A modeless dialog has no modal loop of its own to turn its keys into
  // commands: its top-level window gets the chance first.
  HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (root) {
    char className[16] = {};
    GetClassNameA(root, className, sizeof className);
    // "#32770" is the window class of system dialogs. When IsDialogMessageA returns TRUE it has
    // already processed the message, which must then not be dispatched a second time.
    if (lstrcmpA(className, "#32770") == 0 && IsDialogMessageA(root, &message)) return TRUE;
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return TRUE;
}

CWnd::~CWnd() { DestroyWindow(); }

CWnd* CWnd::FromHandle(HWND window) {
  return window ? static_cast<CWnd*>(GetPropA(window, kObjectProperty)) : nullptr;
}

// The property holds a CWnd pointer, the very type FromHandle casts it back to; callers cast down
// from there.
void CWnd::Attach(HWND window) {
  m_hWnd = window;
  SetPropA(window, kObjectProperty, this);
}

void CWnd::Detach() {
  if (m_hWnd) RemovePropA(m_hWnd, kObjectProperty);
  m_hWnd = nullptr;
}

std::string CWnd::GetText() const {
  const int length = GetWindowTextLengthA(m_hWnd);
  // One character more for the terminating null that GetWindowTextA writes; the resize below drops
  // it again.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int got = GetWindowTextA(m_hWnd, &text[0], length + 1);
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND window = m_hWnd;
  // Unbound before the window goes, so that messages sent during the destruction find no object.
  // No handler of this object, OnDestroy included, runs for a window destroyed this way.
  Detach();
  return ::DestroyWindow(window);
}

BOOL CControl::Create(const char* windowClass, const std::string& text, DWORD style,
                      const RECT& rect, HWND parent, int id, DWORD exStyle) {
  // For a child window the menu argument carries the control's id.
  HWND window =
      CreateWindowExA(exStyle, windowClass, text.c_str(), style, rect.left, rect.top,
                      rect.right - rect.left, rect.bottom - rect.top, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), AppInstance(), nullptr);
  if (!window) return FALSE;
  Attach(window);
  // The class procedure is kept with the window, not the object: the object may
  // be gone (or detached) while the window still takes its last messages.
  const LONG_PTR systemProc =
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CControl::ControlProc));
  SetPropA(window, kSystemProcProperty, reinterpret_cast<HANDLE>(systemProc));
  return TRUE;
}

LRESULT CALLBACK CControl::ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Read first, because WM_NCDESTROY removes the property below while that last message must still
  // reach the class procedure.
  const WNDPROC systemProc = reinterpret_cast<WNDPROC>(GetPropA(window, kSystemProcProperty));
  if (CControl* control = static_cast<CControl*>(FromHandle(window))) {
    if (message == WM_NCDESTROY) {
      // Destroyed with its parent: the handle may soon name another window.
      control->Detach();
    } else {
      LRESULT result = 0;
      bool handled = false;
      try {
        handled = control->OnControlMessage(message, wParam, lParam, result);
      } catch (...) {
        std::fputs("unexpected exception in a control handler\n", stderr);
        std::abort();
      }
      if (handled) return result;
    }
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc));
    RemovePropA(window, kSystemProcProperty);
  }
  if (!systemProc) return DefWindowProcA(window, message, wParam, lParam);
  return CallWindowProcA(systemProc, window, message, wParam, lParam);
}

bool CEdit::OnControlMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  if (message != WM_GETDLGCODE) return false;
  const MSG* key = reinterpret_cast<const MSG*>(lParam);
  // The message is null when the question is not about one particular key. That case, and keys
  // other than Enter, get the class's own answer.
  if (!key || key->message != WM_KEYDOWN || key->wParam != VK_RETURN) return false;
  const LONG style = GetWindowLongA(m_hWnd, GWL_STYLE);
  if (!(style & ES_MULTILINE) || (style & ES_WANTRETURN)) return false;
  // DLGC_WANTALLKEYS is left out, so the dialog manager keeps Enter for itself, while characters
  // and arrow keys still go to the box.
  result = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
  return true;
}

CDialog::CDialog(UINT templateId, HWND parent) : m_nTemplate(templateId), m_hParent(parent) {}

CDialog::~CDialog() {
  // A modeless dialog its owner forgot; a modal one is gone when DoModal returns.
  DestroyWindow();
}

INT_PTR CDialog::DoModal() {
  // Set before the call, since the handlers run inside it: EndDialog and a failing OnCreate choose
  // by this flag how to close the window.
  m_bModal = true;
  const INT_PTR result = DialogBoxParamA(AppInstance(), MAKEINTRESOURCEA(m_nTemplate), m_hParent,
                                         &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  m_bModal = false;
  m_hWnd = nullptr;
  return result;
}

BOOL CDialog::Create(HWND parent) {
  m_bModal = false;
  HWND window = CreateDialogParamA(AppInstance(), MAKEINTRESOURCEA(m_nTemplate), parent,
                                   &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  // When OnCreate fails, Dispatch destroys the window and m_hWnd is null again, so the comparison
  // reports the failure even if a handle came back.
  return window != nullptr && m_hWnd == window;
}

void CDialog::EndDialog(INT_PTR result) {
  if (m_bModal) {
    ::EndDialog(m_hWnd, result);
  } else {
    ShowWindow(SW_HIDE);  // a modeless dialog is only ever destroyed by its owner
  }
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    // The low word is the id of the control or command; the notification code in the high word is
    // not looked at here.
    case IDOK:
      OnOK();
      return TRUE;
    case IDCANCEL:
      OnCancel();
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CDialog* dialog = nullptr;
  if (message == WM_INITDIALOG) {
    // The pointer that DoModal or Create passed along arrives only with this message; binding it
    // now lets later messages find the object by handle.
    dialog = reinterpret_cast<CDialog*>(lParam);
    dialog->Attach(window);
  } else {
    dialog = static_cast<CDialog*>(FromHandle(window));
  }
  if (!dialog) return FALSE;  // messages before WM_INITDIALOG get the default handling
  // Nothing of ours may unwind through the system's frames.
  try {
    return dialog->Dispatch(message, wParam, lParam);
  } catch (...) {
    std::fputs("unexpected exception in a dialog handler\n", stderr);
    std::abort();
  }
}

INT_PTR CDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      if (OnCreate() == -1) {
        if (m_bModal) {
          ::EndDialog(m_hWnd, -1);
        } else {
          DestroyWindow();
        }
        return TRUE;
      }
      return OnInitDialog();
    case WM_COMMAND:
      return OnCommand(wParam, lParam);
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // A control with no object bound to it falls through to OnMessage.
      if (CWnd* control = FromHandle(item->hwndItem)) {
        control->DrawItem(*item);
        SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      break;
    }
    case WM_DESTROY:
      OnDestroy();
      // No return here: OnMessage gets WM_DESTROY too, after OnDestroy.
      break;
    case WM_NCDESTROY:
      // The last message: the handle is gone from here on.
      Detach();
      return FALSE;
    default:
      break;
  }
  LRESULT result = 0;
  if (!OnMessage(message, wParam, lParam, result)) return FALSE;
  switch (message) {
    // These answer through the procedure's own return value.
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
      return static_cast<INT_PTR>(result);
    default:
      // For other messages TRUE only says that the message was handled; the answer itself has to
      // be left in DWLP_MSGRESULT, where the dialog manager picks it up.
      SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
      return TRUE;
  }
}
