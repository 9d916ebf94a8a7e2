/*
 * Shows a menu's options in a virtual list view, which stores no labels and asks the page for each
 * one as it draws. Opening a page creates the list, sets its row count and selects the rows that
 * the menu or page already holds as chosen. From then on the list's notifications arrive in
 * OnMessage: requests for labels and typed searches are answered from the menu, and selection
 * changes are written back to its flags. The flags are therefore current at any moment, and
 * closing the page needs no gathering step.
 */
#include "ui/menu_list_pages_win.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "ui/list_selection.h"
#include "ui/page_layout.h"

namespace {

// LVS_OWNERDATA makes the list ask for its texts; LVS_SHOWSELALWAYS keeps the choice visible when
// the focus is elsewhere.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT |
                             LVS_SHOWSELALWAYS | LVS_OWNERDATA | LVS_NOCOLUMNHEADER;
constexpr UINT kChosen = LVIS_SELECTED | LVIS_FOCUSED;

bool CreateOptionList(CListCtrl& list, HWND page, const Rect& rect, DWORD style, int id,
                      const Rect& controls, int rows) {
  const RECT place{rect.left, rect.top, rect.right, rect.bottom};
  if (!list.Create(style, place, page, id)) return false;
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  list.SetTextBkColor(RGB(255, 255, 255));
  // Report view shows rows only through a column, so one is needed even though its header is
  // hidden.
  list.InsertColumn(0, "", LVCFMT_LEFT, ListColumnWidth(controls));
  // A virtual list is given a row count instead of inserted items.
  list.SetItemCountEx(rows, LVSICF_NOINVALIDATEALL);
  return true;
}

void ChooseRow(CListCtrl& list, int row) {
  // The list reports this change to the page while the call is still running, so the page's
  // OnMessage may update the flags before it returns.
  list.SetItemState(row, kChosen, kChosen);
  list.EnsureVisible(row, FALSE);
}

// The label of a row for the list to show, cut to the list's buffer.
void AnswerDisplayRequest(const Menu& menu, UINT code, LPARAM lParam) {
  // A list may ask in ANSI or in wide characters, and the two records differ in the type of their
  // text buffer.
  if (code == LVN_GETDISPINFOA) {
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(lParam)->item;
    if (!(item.mask & LVIF_TEXT) || item.iSubItem != 0 || !item.pszText || item.cchTextMax <= 0)
      return;
    if (item.iItem < 0 || item.iItem >= ChoosableCount(menu)) return;
    const std::string label = (*menu.options)[item.iItem].label.value_or("");
    // One place is kept for the closing zero: with a buffer of 260, a label of 300 bytes is cut to
    // 259 and the zero goes to index 259.
    const size_t length = std::min(label.size(), static_cast<size_t>(item.cchTextMax - 1));
    std::memcpy(item.pszText, label.data(), length);
    item.pszText[length] = 0;
  } else {
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(lParam)->item;
    if (!(item.mask & LVIF_TEXT) || item.iSubItem != 0 || !item.pszText || item.cchTextMax <= 0)
      return;
    if (item.iItem < 0 || item.iItem >= ChoosableCount(menu)) return;
    const std::string label = (*menu.options)[item.iItem].label.value_or("");
    // Given an explicit length, the conversion writes no closing zero, so the next line adds it.
    // An empty label or a failed conversion returns 0 and leaves an empty text.
    const int written = MultiByteToWideChar(CP_ACP, 0, label.data(), static_cast<int>(label.size()),
                                            item.pszText, item.cchTextMax - 1);
    item.pszText[written > 0 ? written : 0] = 0;
  }
}

// The text the list has gathered for its search: only its last character
// counts, so the wide form is brought down to that one byte (any character
// beyond ASCII sends the search back to the top either way).
int AnswerFindRequest(TypeAhead& typeAhead, const Menu& menu, UINT code, LPARAM lParam) {
  char typed[2] = {0, 0};
  if (code == LVN_ODFINDITEMA) {
    const LVFINDINFOA& find = reinterpret_cast<NMLVFINDITEMA*>(lParam)->lvfi;
    if ((find.flags & (LVFI_STRING | LVFI_PARTIAL)) && find.psz && *find.psz) {
      // If the list has gathered "ab", only "b" is passed on. Without a text to search for, typed
      // stays an empty string.
      typed[0] = find.psz[std::strlen(find.psz) - 1];
    }
  } else {
    const LVFINDINFOW& find = reinterpret_cast<NMLVFINDITEMW*>(lParam)->lvfi;
    if ((find.flags & (LVFI_STRING | LVFI_PARTIAL)) && find.psz && *find.psz) {
      const wchar_t last = find.psz[wcslen(find.psz) - 1];
      typed[0] = last < 0x80 ? static_cast<char>(last) : static_cast<char>(0x80);
    }
  }
  return typeAhead.Find(menu, typed, TickCount() / 1000);
}

// What both lists ask of their page: a row's label, and the row that typed
// letters lead to. False for any other notification.
bool AnswerRowRequest(TypeAhead& typeAhead, const Menu& menu, UINT code, LPARAM lParam,
                      LRESULT& result) {
  // Only a search sets result; a label request leaves the caller's 0 in place.
  switch (code) {
    case LVN_GETDISPINFOA:
    case LVN_GETDISPINFOW:
      AnswerDisplayRequest(menu, code, lParam);
      return true;
    case LVN_ODFINDITEMA:
    case LVN_ODFINDITEMW:
      result = AnswerFindRequest(typeAhead, menu, code, lParam);
      return true;
    default:
      return false;
  }
}

// Keeps only the selected bit. When a row merely gains the focus, from 0 to LVIS_FOCUSED, both
// sides are false and no flag changes.
RowChange ChangeOf(int item, UINT oldState, UINT newState) {
  RowChange change;
  change.item = item;
  change.wasSelected = (oldState & LVIS_SELECTED) != 0;
  change.isSelected = (newState & LVIS_SELECTED) != 0;
  return change;
}

bool IsFromList(const CListCtrl& list, LPARAM lParam) {
  // Reads lParam as a notification header, so callers must test for WM_NOTIFY first. Before the
  // list exists nothing matches.
  return list.m_hWnd && reinterpret_cast<const NMHDR*>(lParam)->hwndFrom == list.m_hWnd;
}

}  // namespace

// Check list page.

CCheckMenuListPage::CCheckMenuListPage(Menu& menu, HWND parent) : CCheckMenuPage(menu, parent) {}

BOOL CCheckMenuListPage::OnInitDialog() {
  // Goes straight to CSkinDialog, passing over the initialisation of CCheckMenuPage, because a
  // list takes the place of separate buttons.
  CSkinDialog::OnInitDialog();
  const int rows = ChoosableCount(*m_pMenu);
  if (!CreateOptionList(m_list, m_hWnd, CheckListRect(m_rcControls), kListStyle, IDC_CHECK_LIST,
                        m_rcControls, rows)) {
    return FALSE;
  }
  bool flagged = false;
  for (int i = 0; i < rows; ++i) {
    if ((*m_pMenu->selected)[i] != 1) continue;
    // Each call also moves the focus and scrolls, so with rows 1 and 5 flagged both end up
    // selected, with the focus on row 5.
    ChooseRow(m_list, i);
    flagged = true;
  }
  // With nothing flagged, the first row is chosen, both in the menu and in the list. An empty menu
  // is left alone.
  if (!flagged && rows > 0) {
    (*m_pMenu->selected)[0] = 1;
    ChooseRow(m_list, 0);
  }
  m_list.SetFocus();
  // FALSE tells the dialog manager to keep the focus that was just set.
  return FALSE;
}

bool CCheckMenuListPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_NOTIFY || !IsFromList(m_list, lParam) || !m_pMenu->selected) {
    return CCheckMenuPage::OnMessage(message, wParam, lParam, result);
  }
  std::vector<int32_t>& flags = *m_pMenu->selected;
  const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
  result = 0;
  if (AnswerRowRequest(m_typeAhead, *m_pMenu, code, lParam, result)) return true;
  switch (code) {
    case LVN_ITEMCHANGED: {
      const NMLISTVIEW& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
      // Changes to other parts of an item say nothing about selection.
      if (change.uChanged & LVIF_STATE) {
        ApplyCheckListChange(flags, ChangeOf(change.iItem, change.uOldState, change.uNewState));
      }
      return true;
    }
    // A virtual list can report a whole run of rows at once, as after a click with Shift held,
    // instead of one notification per row.
    case LVN_ODSTATECHANGED: {
      const NMLVODSTATECHANGE& change = *reinterpret_cast<const NMLVODSTATECHANGE*>(lParam);
      ApplyCheckListRange(flags, change.iFrom, change.iTo, (change.uOldState & LVIS_SELECTED) != 0,
                          (change.uNewState & LVIS_SELECTED) != 0);
      return true;
    }
    case LVN_ITEMACTIVATE: {
      const NMITEMACTIVATE& change = *reinterpret_cast<const NMITEMACTIVATE*>(lParam);
      // One row only: an activation never speaks for all of them.
      if ((change.uChanged & LVIF_STATE) && change.iItem >= 0) {
        ApplyCheckListChange(flags, ChangeOf(change.iItem, change.uOldState, change.uNewState));
      }
      return true;
    }
    default:
      return CCheckMenuPage::OnMessage(message, wParam, lParam, result);
  }
}

// Radio list page.

CRadioMenuListPage::CRadioMenuListPage(Menu& menu, HWND parent) : CRadioMenuPage(menu, parent) {}

BOOL CRadioMenuListPage::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  const int rows = ChoosableCount(*m_pMenu);
  if (!CreateOptionList(m_list, m_hWnd, RadioListRect(m_rcControls),
                        kListStyle | LVS_SINGLESEL | LVS_AUTOARRANGE, IDC_RADIO_LIST, m_rcControls,
                        rows)) {
    return FALSE;
  }
  // The list's notification of this selection flags the row in the menu.
  if (m_nSelection < rows) ChooseRow(m_list, m_nSelection);
  m_list.SetFocus();
  return FALSE;
}

bool CRadioMenuListPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_NOTIFY || !IsFromList(m_list, lParam) || !m_pMenu->selected) {
    // Neither the radio page's colours nor its activation focus: there are no radio buttons.
    return CSkinDialog::OnMessage(message, wParam, lParam, result);
  }
  const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
  result = 0;
  if (AnswerRowRequest(m_typeAhead, *m_pMenu, code, lParam, result)) return true;
  switch (code) {
    case LVN_ITEMCHANGED: {
      const NMLISTVIEW& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
      if (change.uChanged & LVIF_STATE) {
        // Moving from row 0 to row 2 brings two changes: the loss on row 0 is ignored, then the
        // gain on row 2 clears flag 0, sets flag 2 and stores 2 in m_nSelection.
        ApplyRadioListChange(*m_pMenu->selected, m_nSelection,
                             ChangeOf(change.iItem, change.uOldState, change.uNewState));
      }
      return true;
    }
    case NM_DBLCLK:
      // Selection changes have already updated the menu, so the page can close as it is.
      EndDialog(PAGE_NEXT);
      return true;
    default:
      return CSkinDialog::OnMessage(message, wParam, lParam, result);
  }
}
