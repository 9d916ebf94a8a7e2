/*
 * Turns texts added by the caller into rows of check boxes or radio buttons and keeps the answer
 * in the page object. Texts come first, then initial values, because an index without a text is
 * ignored; opening the page then creates one button per row. The buttons do not change their own
 * marks, so a click reaches OnControlCommand, which updates both the stored answer and what the
 * button shows. Row i has control id IDC_FIRST_ITEM + i throughout, and an empty slot in m_buttons
 * means that the row has no control.
 */
#include "ui/choice_pages_win.h"

#include <algorithm>
#include <new>

#include "ui/menu_pages_win.h"
#include "ui/page_layout.h"

namespace {

// An item control at its row, visible at once.
std::unique_ptr<CButton> CreateItemControl(HWND page, const std::string& text, DWORD kind,
                                           const Rect& row, int id) {
  std::unique_ptr<CButton> button(new (std::nothrow) CButton);
  if (!button) return nullptr;
  const RECT place{row.left, row.top, row.right, row.bottom};
  // On failure the unique_ptr deletes the CButton, so the caller gets either a working control or
  // null.
  if (!button->Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, place, page, id))
    return nullptr;
  return button;
}

}  // namespace

// Check choice page.

CCheckChoicePage::CCheckChoicePage(HWND parent) : CSkinDialog(parent) {
  m_brHollow.CreateHollowBrush();
}

CCheckChoicePage::~CCheckChoicePage() = default;

// Texts beyond the capacity stay in m_items but get neither a button nor a value. Loops and index
// checks use this count to stay inside the fixed arrays.
int CCheckChoicePage::ItemCount() const {
  return std::min(static_cast<int>(m_items.size()), CHECK_CHOICE_CAPACITY);
}

bool CCheckChoicePage::AnyChecked() const {
  // Looks only at the values that belong to items; with no items the answer is false.
  return std::any_of(m_values, m_values + ItemCount(), [](int32_t value) { return value != 0; });
}

void CCheckChoicePage::SetItemValue(int index, int32_t value) {
  if (index >= 0 && index < ItemCount()) m_values[index] = value;
}

void CCheckChoicePage::AddItem(const std::string& text) { m_items.push_back(text); }

int32_t CCheckChoicePage::GetItemValue(int index) {
  return index >= 0 && index < ItemCount() ? m_values[index] : 0;
}

BOOL CCheckChoicePage::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  const int count = ItemCount();
  bool created = false;
  for (int i = 0; i < count; ++i) {
    // A row that already has its button keeps it.
    if (m_buttons[i]) continue;
    m_buttons[i] =
        CreateItemControl(m_hWnd, m_items[i], BS_CHECKBOX,
                          OptionRowRect(m_rcControls, m_nLineHeight, count, i), IDC_FIRST_ITEM + i);
    // One failed row does not stop the others; its slot stays null, and clicks are checked against
    // that.
    if (!m_buttons[i]) continue;
    created = true;
    if (m_values[i]) m_buttons[i]->SetCheck(BST_CHECKED);
  }
  if (created && count > 0 && m_buttons[0]) m_buttons[0]->SetFocus();
  // Saved before the opening change is applied, because each later click hands this starting value
  // to UpdateAdvanceButton.
  m_nSavedButtons = m_nButtons;
  // Whether none may stay checked is a matter of the clicks only.
  ApplyAdvanceChange(OpeningAdvanceButton(m_nButtons, AnyChecked()));
  return FALSE;
}

bool CCheckChoicePage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (AnswerHollowBackground(message, wParam, lParam, IDC_FIRST_ITEM, ItemCount(), m_brHollow,
                             result)) {
    return true;
  }
  return CSkinDialog::OnMessage(message, wParam, lParam, result);
}

BOOL CCheckChoicePage::OnControlCommand(int id, int code, HWND control) {
  const int i = id - IDC_FIRST_ITEM;
  if (code != BN_CLICKED || i < 0 || i >= ItemCount() || !m_buttons[i]) {
    return CSkinDialog::OnControlCommand(id, code, control);
  }
  // BS_CHECKBOX does not toggle by itself, so the new state is the opposite of the one shown: a
  // click on a clear box stores 1 and then checks it.
  const bool checked = m_buttons[i]->GetCheck() != BST_CHECKED;
  m_values[i] = checked ? 1 : 0;
  m_buttons[i]->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
  // Runs after m_values is written, since AnyChecked reads it. With m_bAllowNone set, the last
  // argument is true even when the last box has just been cleared.
  ApplyAdvanceChange(
      UpdateAdvanceButton(m_nSavedButtons, m_nButtons, AnyChecked() || m_bAllowNone));
  return TRUE;
}

// Radio choice page.

CRadioChoicePage::CRadioChoicePage(HWND parent) : CSkinDialog(parent) {
  m_brHollow.CreateHollowBrush();
}

CRadioChoicePage::~CRadioChoicePage() = default;

int CRadioChoicePage::ItemCount() const {
  return std::min(static_cast<int>(m_items.size()), RADIO_CHOICE_CAPACITY);
}

void CRadioChoicePage::SetSelection(int index) {
  // The limit here is the number of texts, not the capacity, so the selection may name a text that
  // has no button. Code that indexes m_buttons with it checks the capacity first.
  if (index >= 0 && index < static_cast<int>(m_items.size())) m_nSelection = index;
}

void CRadioChoicePage::AddItem(const std::string& text) { m_items.push_back(text); }

BOOL CRadioChoicePage::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  const int count = ItemCount();
  for (int i = 0; i < count; ++i) {
    if (m_buttons[i]) continue;
    m_buttons[i] =
        CreateItemControl(m_hWnd, m_items[i], BS_RADIOBUTTON,
                          OptionRowRect(m_rcControls, m_nLineHeight, count, i), IDC_FIRST_ITEM + i);
    if (m_buttons[i] && i == m_nSelection) {
      m_buttons[i]->SetCheck(BST_CHECKED);
      m_buttons[i]->SetFocus();
    }
  }
  return FALSE;
}

bool CRadioChoicePage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (AnswerHollowBackground(message, wParam, lParam, IDC_FIRST_ITEM, ItemCount(), m_brHollow,
                             result)) {
    return true;
  }
  if (message == WM_ACTIVATEAPP) {
    const bool known = m_nSelection < RADIO_CHOICE_CAPACITY;
    MoveFocusOnActivation(wParam != 0, known ? m_buttons[m_nSelection].get() : nullptr);
    // The base class does not see this message.
    return false;
  }
  return CSkinDialog::OnMessage(message, wParam, lParam, result);
}

BOOL CRadioChoicePage::OnControlCommand(int id, int code, HWND control) {
  const int i = id - IDC_FIRST_ITEM;
  if (code != BN_CLICKED || i < 0 || i >= ItemCount() || !m_buttons[i]) {
    return CSkinDialog::OnControlCommand(id, code, control);
  }
  // BS_RADIOBUTTON does not clear its neighbours, so the old mark goes first. From row 0, a click
  // on row 2 clears 0, stores 2 and checks 2; a click on the chosen row clears it and checks it
  // again.
  if (m_nSelection < RADIO_CHOICE_CAPACITY && m_buttons[m_nSelection]) {
    m_buttons[m_nSelection]->SetCheck(BST_UNCHECKED);
  }
  m_nSelection = i;
  m_buttons[i]->SetCheck(BST_CHECKED);
  return TRUE;  // the focus stays where the click put it
}
