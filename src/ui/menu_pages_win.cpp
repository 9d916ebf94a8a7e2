/*
 * Runs the check box and radio button pages of a menu. OnInitDialog creates one hidden control per
 * shown option, each paint places the controls, and each accepted click writes the new state to
 * both the control and the menu's flag. The button styles used do not change their own mark on a
 * click, so OnControlCommand has to keep the visible mark and the flag in step. Check menus also
 * pass the state of the flags to the advance button rules, which bring Next or Finish and take it
 * away.
 */
#include "ui/menu_pages_win.h"

#include <algorithm>
#include <new>

#include "ui/page_layout.h"

namespace {

std::string LabelOf(const Menu& menu, int i) { return (*menu.options)[i].label.value_or(""); }

// Shown and placed at every paint, at the rows the placement rule gives.
void PlaceRows(std::unique_ptr<CButton>* buttons, int count, const Rect& controls, int lineHeight) {
  // A slot may be empty because its control could not be created. It is skipped, but the other
  // rows keep their places, since i and count still include it.
  for (int i = 0; i < count; ++i) {
    if (!buttons[i] || !buttons[i]->m_hWnd) continue;
    const Rect row = OptionRowRect(controls, lineHeight, count, i);
    buttons[i]->SetWindowPos(nullptr, row.left, row.top, row.Width(), row.Height(),
                             SWP_SHOWWINDOW | SWP_NOZORDER);
  }
}

// An option control, hidden until the first paint places it.
std::unique_ptr<CButton> CreateOptionControl(HWND page, const std::string& label, DWORD kind,
                                             int id) {
  // Failure to allocate or to create the window gives a null pointer, and the unique_ptr frees a
  // half-made button. Code that touches m_buttons therefore tests the slot first.
  std::unique_ptr<CButton> button(new (std::nothrow) CButton);
  if (!button) return nullptr;
  const RECT hidden{0, 0, 10, 10};
  if (!button->Create(label, WS_CHILD | WS_TABSTOP | kind, hidden, page, id)) return nullptr;
  return button;
}

void PaintRows(HDC dc, const CFont& font, std::unique_ptr<CButton>* buttons, int count,
               const Rect& controls, int lineHeight) {
  // The old font and background mode are kept and put back in reverse order, so the DC returns to
  // the caller as it came and m_font does not stay selected in it.
  HGDIOBJ previousFont = SelectObject(dc, font.GetSafeHandle());
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  PlaceRows(buttons, count, controls, lineHeight);
  SetBkMode(dc, previousMode);
  SelectObject(dc, previousFont);
}

}  // namespace

bool AnswerHollowBackground(UINT message, WPARAM wParam, LPARAM lParam, int firstId, int count,
                            const CBrush& hollow, LRESULT& result) {
  if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN) return false;
  // For these messages wParam carries the control's DC and lParam its window handle, so the id has
  // to be asked from the window.
  const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
  if (id < firstId || id > firstId + count) return false;
  HDC dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  // The brush handle is the answer to the message. It still belongs to the page, and being hollow
  // it paints nothing, which leaves the page picture visible behind the text.
  result = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(hollow));
  return true;
}

// Check menu page.

CCheckMenuPage::CCheckMenuPage(Menu& menu, HWND parent) : CSkinDialog(parent), m_pMenu(&menu) {
  m_brHollow.CreateHollowBrush();
}

CCheckMenuPage::~CCheckMenuPage() = default;

BOOL CCheckMenuPage::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  const int count = ShownOptionCount(*m_pMenu, CHECK_MENU_CAPACITY);
  bool created = false;
  for (int i = 0; i < count; ++i) {
    // A filled slot is kept, so running this again neither replaces a control nor resets its mark.
    if (m_buttons[i]) continue;
    m_buttons[i] =
        CreateOptionControl(m_hWnd, LabelOf(*m_pMenu, i), BS_CHECKBOX, IDC_FIRST_ITEM + i);
    if (!m_buttons[i]) continue;
    created = true;
    if (FlagOf(*m_pMenu, i) == 1) m_buttons[i]->SetCheck(BST_CHECKED);
  }
  if (created && m_buttons[0]) m_buttons[0]->SetFocus();
  // The caller's flags are saved before the opening change, which can drop Next or Finish from
  // them. Later clicks need the saved copy to know which of the two to bring back.
  m_nSavedButtons = m_nButtons;
  ApplyAdvanceChange(OpeningAdvanceButton(m_nButtons, AnyFlagged(*m_pMenu)));
  // FALSE tells the dialog manager to leave the focus where this method put it.
  return FALSE;
}

void CCheckMenuPage::OnPaint(HDC dc) {
  DrawPageTexts(dc);
  PaintRows(dc, m_font, m_buttons, ShownOptionCount(*m_pMenu, CHECK_MENU_CAPACITY), m_rcControls,
            m_nLineHeight);
}

bool CCheckMenuPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (AnswerHollowBackground(message, wParam, lParam, IDC_FIRST_ITEM, m_pMenu->optionCount,
                             m_brHollow, result)) {
    return true;
  }
  return CSkinDialog::OnMessage(message, wParam, lParam, result);
}

BOOL CCheckMenuPage::OnControlCommand(int id, int code, HWND control) {
  const int i = id - IDC_FIRST_ITEM;
  // The range test comes before m_buttons[i] is read, because any control's id can arrive here.
  // Wizard button ids are far below IDC_FIRST_ITEM, so they give a negative i and go to the base
  // class.
  if (code != BN_CLICKED || i < 0 || i >= CHECK_MENU_CAPACITY || !m_buttons[i]) {
    return CSkinDialog::OnControlCommand(id, code, control);
  }
  const bool checked = m_buttons[i]->GetCheck() != BST_CHECKED;
  SetFlag(*m_pMenu, i, checked ? 1 : 0);
  m_buttons[i]->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
  // The flag must be written before this call, since AnyFlagged reads the menu. Unticking the last
  // ticked option thus hides the advance button, and ticking one shows it again.
  ApplyAdvanceChange(UpdateAdvanceButton(m_nSavedButtons, m_nButtons, AnyFlagged(*m_pMenu)));
  return TRUE;
}

// Radio menu page.

CRadioMenuPage::CRadioMenuPage(Menu& menu, HWND parent) : CSkinDialog(parent), m_pMenu(&menu) {
  // The search covers all options, not just those with a button, so m_nSelection can lie beyond
  // RADIO_MENU_CAPACITY. That is why later uses of it as an index into m_buttons are
  // range-checked.
  for (int i = 0; i < menu.optionCount; ++i) {
    if (FlagOf(menu, i) == 1) {
      m_nSelection = i;
      break;
    }
  }
  m_brHollow.CreateHollowBrush();
}

CRadioMenuPage::~CRadioMenuPage() = default;

BOOL CRadioMenuPage::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  const int count = ShownOptionCount(*m_pMenu, RADIO_MENU_CAPACITY);
  for (int i = 0; i < count; ++i) {
    if (m_buttons[i]) continue;
    m_buttons[i] =
        CreateOptionControl(m_hWnd, LabelOf(*m_pMenu, i), BS_RADIOBUTTON, IDC_FIRST_ITEM + i);
    if (m_buttons[i] && i == m_nSelection) {
      m_buttons[i]->SetCheck(BST_CHECKED);
      m_buttons[i]->SetFocus();
    }
  }
  // With nothing flagged the choice is option 0, and its flag is set here so that the menu agrees
  // with GetSelection even if the user never clicks.
  SetFlag(*m_pMenu, m_nSelection, 1);
  return FALSE;
}

void CRadioMenuPage::OnPaint(HDC dc) {
  DrawPageTexts(dc);
  PaintRows(dc, m_font, m_buttons, ShownOptionCount(*m_pMenu, RADIO_MENU_CAPACITY), m_rcControls,
            m_nLineHeight);
}

bool CRadioMenuPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (AnswerHollowBackground(message, wParam, lParam, IDC_FIRST_ITEM, m_pMenu->optionCount,
                             m_brHollow, result)) {
    return true;
  }
  if (message == WM_ACTIVATEAPP) {
    const bool known = m_nSelection >= 0 && m_nSelection < RADIO_MENU_CAPACITY;
    MoveFocusOnActivation(wParam != 0, known ? m_buttons[m_nSelection].get() : nullptr);
    return false;  // the dialog's own handling too
  }
  return CSkinDialog::OnMessage(message, wParam, lParam, result);
}

BOOL CRadioMenuPage::OnControlCommand(int id, int code, HWND control) {
  const int i = id - IDC_FIRST_ITEM;
  if (code != BN_CLICKED || i < 0 || i >= RADIO_MENU_CAPACITY || !m_buttons[i]) {
    return CSkinDialog::OnControlCommand(id, code, control);
  }
  // The old choice is cleared before the new one is set. A click on the option already chosen
  // clears and sets the same flag, and the reverse order would leave it at 0.
  if (m_nSelection >= 0 && m_nSelection < RADIO_MENU_CAPACITY && m_buttons[m_nSelection]) {
    m_buttons[m_nSelection]->SetCheck(BST_UNCHECKED);
  }
  SetFlag(*m_pMenu, m_nSelection, 0);
  m_nSelection = i;
  m_buttons[i]->SetCheck(BST_CHECKED);
  SetFlag(*m_pMenu, i, 1);
  m_buttons[i]->SetFocus();
  return TRUE;
}
