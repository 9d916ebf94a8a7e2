#pragma once

// Our own small window layer over Win32, in place of a framework: a window
// object bound to its handle, dialogs (modal and modeless) from the program's
// templates with virtual handlers, and owned child controls. Win32 edge only.

#include <windows.h>

#include <string>

// The module whose resources (dialog templates, bitmaps) the program uses.
HINSTANCE AppInstance();

// Takes one message from the thread's queue, waiting for one if there is none,
// and delivers it: keys of a dialog (Tab, Enter, Escape) to that dialog, the
// rest to its window. FALSE when the message was WM_QUIT, which is then gone
// from the queue.
BOOL PumpThreadMessage();

class CWnd {
 public:
  CWnd() = default;
  // An owned window still alive is destroyed with its object.
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // The object bound to a window handle by Attach, or null.
  static CWnd* FromHandle(HWND window);

  BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL SetWindowPos(HWND after, int x, int y, int width, int height, UINT flags) {
    return ::SetWindowPos(m_hWnd, after, x, y, width, height, flags);
  }
  void SetText(const std::string& text) { ::SetWindowTextA(m_hWnd, text.c_str()); }
  std::string GetText() const;
  HWND SetFocus() { return ::SetFocus(m_hWnd); }
  BOOL Invalidate(BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, nullptr, erase); }
  HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
  BOOL DestroyWindow();

  // An owner-drawn control draws itself when its parent dialog is asked to.
  virtual void DrawItem(const DRAWITEMSTRUCT& item) { (void)item; }

  HWND m_hWnd = nullptr;

 protected:
  void Attach(HWND window);
  void Detach();
};

// A child control: a window of a system class, created by its page and
// destroyed with its object. Its messages pass through the object first, and a
// control destroyed with its parent lets go of its handle.
class CControl : public CWnd {
 public:
  BOOL Create(const char* windowClass, const std::string& text, DWORD style, const RECT& rect,
              HWND parent, int id, DWORD exStyle = 0);

 protected:
  // Any message of the control's window, before the system class sees it: true
  // when handled, with the answer in result.
  virtual bool OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    (void)message, (void)wParam, (void)lParam, (void)result;
    return false;
  }

 private:
  static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

class CButton : public CControl {
 public:
  BOOL Create(const std::string& text, DWORD style, const RECT& rect, HWND parent, int id) {
    return CControl::Create("BUTTON", text, style, rect, parent, id);
  }
  int GetCheck() const { return static_cast<int>(::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0)); }
  void SetCheck(int state) { ::SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(state), 0); }
};

class CEdit : public CControl {
 public:
  BOOL Create(DWORD style, const RECT& rect, HWND parent, int id) {
    return CControl::Create("EDIT", "", style, rect, parent, id);
  }

 protected:
  // A multi-line box without ES_WANTRETURN leaves Enter to its dialog, as the
  // style promises; Wine's box would take it and press the default button.
  bool OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

// A dialog on one of the program's templates. The dialog procedure binds the
// object at WM_INITDIALOG and hands every message to the virtual handlers.
class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, HWND parent = nullptr);
  ~CDialog() override;

  // Runs the dialog modally; the value given to EndDialog, or -1 when the
  // window cannot be created (OnCreate failing included).
  virtual INT_PTR DoModal();
  // Creates the dialog modeless; the owner destroys it with DestroyWindow.
  BOOL Create(HWND parent = nullptr);
  void EndDialog(INT_PTR result);

 protected:
  // First of all handlers, before OnInitDialog (the place of WM_CREATE in a
  // framework window); -1 ends the dialog before it is shown.
  virtual int OnCreate() { return 0; }
  // TRUE lets the dialog manager give the focus; FALSE: the page has set it.
  virtual BOOL OnInitDialog() { return TRUE; }
  // TRUE when handled. The default sends IDOK to OnOK and IDCANCEL to OnCancel.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  virtual void OnDestroy() {}
  // Any other message: true when handled, with the answer in result.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    (void)message, (void)wParam, (void)lParam, (void)result;
    return false;
  }

  UINT m_nTemplate;
  HWND m_hParent;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  bool m_bModal = false;
};
