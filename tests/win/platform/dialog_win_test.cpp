/*
 * Drives the dialog and control wrappers against real windows, so message routing, handler order
 * and handle lifetime are checked together. Small derived classes override the hooks and record or
 * answer what reaches them, and the tests compare those records with the expected ones. Modal
 * dialogs end through a command posted during initialisation, while modeless ones are created,
 * sent messages directly and destroyed by hand. Child controls need the dialog's window as their
 * parent, so the dialog is created first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wnd_win.h"
#include "resource.h"

namespace {

// Records the handlers in the order they run; ends itself with a posted command.
class ProbeDialog : public CDialog {
 public:
  explicit ProbeDialog(UINT templateId) : CDialog(templateId) {}
  std::vector<std::string> calls;
  // Handed back from OnCreate; -1 refuses the window, 0 lets creation go on.
  int createResult = 0;
  WPARAM commandToPost = IDOK;
  // Copied while the window exists, because m_hWnd is null again once DoModal returns.
  HWND seenWindow = nullptr;

 protected:
  int OnCreate() override {
    calls.push_back("create");
    seenWindow = m_hWnd;
    return createResult;
  }
  BOOL OnInitDialog() override {
    calls.push_back("init");
    // Posted rather than sent, so the command waits in the queue until this handler has returned.
    // Sent, it would run inside OnInitDialog. Without it nothing here would end the modal loop.
    PostMessageA(m_hWnd, WM_COMMAND, commandToPost, 0);
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    calls.push_back("command " + std::to_string(LOWORD(wParam)));
    // Ends the dialog with a result of its own, without the base class; 1 (IDOK) and 2 (IDCANCEL)
    // go on to CDialog, which calls OnCancel for the latter.
    if (LOWORD(wParam) == 7) {
      EndDialog(7);
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnCancel() override {
    calls.push_back("cancel");
    CDialog::OnCancel();
  }
  void OnDestroy() override { calls.push_back("destroy"); }
};

TEST(CDialog, RunsModallyThroughItsHandlersInOrder) {
  struct Case {
    WPARAM command;
    INT_PTR result;
    std::vector<std::string> calls;
  } cases[] = {
      {IDOK, IDOK, {"create", "init", "command 1", "destroy"}},
      {IDCANCEL, IDCANCEL, {"create", "init", "command 2", "cancel", "destroy"}},
      {7, 7, {"create", "init", "command 7", "destroy"}},
  };
  for (const Case& c : cases) {
    ProbeDialog dialog(IDD_WIZARD_PAGE);
    dialog.commandToPost = c.command;
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.calls, c.calls);
    EXPECT_NE(dialog.seenWindow, nullptr);
    EXPECT_FALSE(IsWindow(dialog.seenWindow));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
  }
}

// The refused window is still destroyed, so "destroy" follows "create", but "init" never runs and
// no command is posted.
TEST(CDialog, AFailedCreationEndsDoModalWithMinusOne) {
  ProbeDialog dialog(IDD_WIZARD_PAGE);
  dialog.createResult = -1;
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(dialog.calls, (std::vector<std::string>{"create", "destroy"}));
}

// Answers a private message and counts the owner-drawn control's paintings.
class ModelessDialog : public CDialog {
 public:
  ModelessDialog() : CDialog(IDD_PROGRESS) {}

 protected:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
    // False passes the message on; true makes result the answer to the sender, so 21 sent with
    // WM_APP comes back as 42.
    if (message != WM_APP) return false;
    result = static_cast<LRESULT>(wParam * 2);
    return true;
  }
};

class OwnerDrawnButton : public CButton {
 public:
  int drawings = 0;
  void DrawItem(const DRAWITEMSTRUCT& item) override {
    ++drawings;
    // A stock brush belongs to the system and needs no deleting.
    FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
};

TEST(CDialog, CreatesModelessDialogsWithTheirTemplatesControls) {
  ModelessDialog dialog;
  ASSERT_TRUE(dialog.Create());
  ASSERT_TRUE(IsWindow(dialog.m_hWnd));
  EXPECT_NE(dialog.GetDlgItem(IDCANCEL), nullptr);
  EXPECT_NE(dialog.GetDlgItem(IDC_PROGRESS_BAR), nullptr);
  EXPECT_NE(dialog.GetDlgItem(IDC_PROGRESS_TEXT), nullptr);
  EXPECT_EQ(SendMessageA(dialog.m_hWnd, WM_APP, 21, 0), 42);
  EXPECT_EQ(CWnd::FromHandle(dialog.m_hWnd), &dialog);

  OwnerDrawnButton button;
  RECT rect{10, 10, 60, 30};
  ASSERT_TRUE(button.Create("&Next", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, dialog.m_hWnd, 1));
  EXPECT_EQ(button.GetText(), "&Next");
  dialog.ShowWindow(SW_SHOW);
  UpdateWindow(dialog.m_hWnd);
  // A lower bound, since the system may ask for more than one drawing while the dialog is shown.
  EXPECT_GE(button.drawings, 1);

  // Both handles are kept aside, as destroying clears the objects' own and IsWindow needs the old
  // values.
  HWND window = dialog.m_hWnd;
  HWND buttonWindow = button.m_hWnd;
  EXPECT_TRUE(button.DestroyWindow());
  EXPECT_FALSE(IsWindow(buttonWindow));
  EXPECT_TRUE(dialog.DestroyWindow());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

// Counts what its window is sent before the system class sees it.
class WatchedButton : public CButton {
 public:
  int erases = 0;

 protected:
  bool OnControlMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
    // Only the erase message is swallowed; the check state and the text still reach the system's
    // button.
    if (message != WM_ERASEBKGND) return false;
    ++erases;
    result = TRUE;
    return true;
  }
};

TEST(CControl, SeesItsOwnMessagesAndLetsGoOfAWindowDestroyedWithItsParent) {
  ModelessDialog dialog;
  ASSERT_TRUE(dialog.Create());
  WatchedButton button;
  RECT rect{10, 10, 60, 30};
  ASSERT_TRUE(button.Create("Watched", WS_CHILD | WS_VISIBLE, rect, dialog.m_hWnd, 77));
  EXPECT_EQ(SendMessageA(button.m_hWnd, WM_ERASEBKGND, 0, 0), TRUE);
  EXPECT_EQ(button.erases, 1);
  // The system class still does the rest.
  SendMessageA(button.m_hWnd, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(button.GetText(), "Watched");
  HWND window = button.m_hWnd;
  // The child window goes with its parent while the button object lives on, so it has to drop its
  // handle by itself.
  EXPECT_TRUE(dialog.DestroyWindow());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(button.m_hWnd, nullptr);  // nothing left to destroy later
}

TEST(CEdit, AMultiLineBoxTakesEnterOnlyWithWantReturn) {
  ModelessDialog dialog;
  ASSERT_TRUE(dialog.Create());
  RECT rect{10, 10, 100, 60};
  // WM_GETDLGCODE carries the key message in lParam, which lets the edit box answer differently
  // for Enter and for a letter.
  MSG enter{};
  enter.message = WM_KEYDOWN;
  enter.wParam = VK_RETURN;
  MSG letter = enter;
  letter.wParam = 'A';
  struct Case {
    DWORD style;
    bool wantsEnter;
  } cases[] = {{ES_MULTILINE, false},
               {ES_MULTILINE | ES_WANTRETURN, true},
               {ES_MULTILINE | ES_READONLY, false}};
  for (const Case& c : cases) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | c.style, rect, dialog.m_hWnd, 88));
    const LRESULT onEnter =
        SendMessageA(edit.m_hWnd, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter));
    // Either flag would keep Enter from the dialog's default button. Only the case with
    // ES_WANTRETURN may claim it; plain and read-only boxes leave it to the dialog.
    EXPECT_EQ((onEnter & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0, c.wantsEnter)
        << "style " << c.style;
    // Giving up Enter must not cost the box its ordinary characters, so this flag stays set in all
    // three cases.
    EXPECT_TRUE(onEnter & DLGC_WANTCHARS);
    const LRESULT onLetter =
        SendMessageA(edit.m_hWnd, WM_GETDLGCODE, 'A', reinterpret_cast<LPARAM>(&letter));
    EXPECT_TRUE(onLetter & DLGC_WANTCHARS);
  }
}

}  // namespace
