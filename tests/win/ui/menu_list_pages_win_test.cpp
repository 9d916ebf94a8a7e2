/*
 * Operates the two list pages, one for several choices and one for a single choice, and checks
 * that the list's selection and the flags in menu.selected agree. A Menu is built and flagged
 * before its page, PageRun then opens the page, and the helpers read the list through its own
 * messages and act on it by clicks and typed characters. The flags follow each step, so the tests
 * read them while the page is still open. Search by typing depends on time, so the tests of it put
 * in their own clock before the page runs.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_harness.h"
#include "ui/menu_list_pages_win.h"

namespace {

using namespace page_test;

// Sorted by their search keys, as a script must list them.
const std::vector<std::string> kFruits = {
    "Apple",     "Apricot",    "Banana",     "Blackberry", "Blueberry",  "Cherry",
    "Coconut",   "Date",       "Elderberry", "Fig",        "Grape",      "Guava",
    "Kiwi",      "Lemon",      "Lime",       "Mango",      "Melon",      "Nectarine",
    "Orange",    "Papaya",     "Peach",      "Pear",       "Plum",       "Quince",
    "Raspberry", "Strawberry", "Tangerine",  "Ugli fruit", "Watermelon", "Yuzu"};

// n must not exceed the 30 names of kFruits.
std::vector<std::string> FirstFruits(size_t n) { return {kFruits.begin(), kFruits.begin() + n}; }

std::vector<int> SelectedRows(HWND list) {
  std::vector<int> rows;
  // LVM_GETNEXTITEM looks after the row it is given, so -1 starts the search at row 0 and each row
  // found starts the next. With rows 2 and 25 selected the calls give 2, 25 and then -1, which
  // ends the loop.
  for (int row = -1;;) {
    row = static_cast<int>(
        SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED));
    if (row < 0) break;
    rows.push_back(row);
  }
  return rows;
}

// Gives -1 if no row has the focus; a list has one focused row at most.
int FocusedRow(HWND list) {
  return static_cast<int>(
      SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

std::string RowText(HWND list, int row) {
  // A list with LVS_OWNERDATA keeps no text of its own, so this message makes it ask its owner for
  // the label. The string read here is therefore the page's answer.
  char text[260] = "";
  LVITEMA item{};
  item.iSubItem = 0;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

// The middle of a row's label on the screen.
POINT RowPoint(HWND list, int row) {
  RECT rect{};
  // On the way in, left says which part of the row is wanted; the call overwrites it with that
  // part's left edge.
  rect.left = LVIR_LABEL;
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  // Across, a fixed 30 pixels into the label; down, half the row, so top 40 and bottom 54 give 47.
  // The row has to be in view, or a click at this point misses it.
  POINT middle{rect.left + 30, (rect.top + rect.bottom) / 2};
  ClientToScreen(list, &middle);
  return middle;
}

// A click on a row. With Ctrl or Shift held the click is posted to the list
// with the key in its flags: Wine leaves keys that SendInput holds out of the
// flags of its mouse messages, and those flags are what the list reads.
void ClickRow(PageRun& run, HWND list, int row, WPARAM modifier = 0) {
  const POINT point = RowPoint(list, row);
  if (modifier) {
    // Button messages carry client coordinates, so the screen point is turned back.
    POINT client = point;
    ScreenToClient(list, &client);
    const LPARAM at = MAKELPARAM(client.x, client.y);
    PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON | modifier, at);
    // The flags tell which buttons and keys are down after the event, so MK_LBUTTON is no longer
    // among them.
    PostMessageA(list, WM_LBUTTONUP, modifier, at);
  } else {
    run.ClickScreen(point.x, point.y);
  }
  run.Settle();
}

// Typed letters arrive as the list's characters; the clock is ours.
void Type(PageRun& run, HWND list, FakeClock& clock, char c, uint32_t afterMs) {
  // The clock moves before the letter is posted, so afterMs is the pause the page sees in front of
  // this letter. That holds only for the clock installed through ScopedSeam.
  clock.now += afterMs;
  robot::PostChar(list, c);
  run.Settle();
}

class MenuListPageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SkinnedApp::Get().Loaded()); }
};

TEST_F(MenuListPageTest, CheckListOpensOnRowZeroAndShowsTheLabels) {
  Menu menu = SampleMenu(MENU_CHECK, kFruits);
  CCheckMenuListPage page(menu);
  page.SetButtons(BTN_BACK | BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  HWND list = run.Control(IDC_CHECK_LIST);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(robot::ClassOf(list), WC_LISTVIEWA);
  const RECT rect = run.ClientRectOf(list);
  EXPECT_EQ(rect.left, 190);
  EXPECT_EQ(rect.top, 81);
  EXPECT_EQ(rect.right, 580);
  EXPECT_EQ(rect.bottom, 344);
  const LONG style = GetWindowLongA(list, GWL_STYLE);
  // LVS_SINGLESEL is in the mask but not in the expected value: this list must allow several rows.
  EXPECT_EQ(style & (LVS_TYPEMASK | LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS |
                     LVS_SINGLESEL),
            LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS);
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 30);
  EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), 370);
  EXPECT_EQ(RowText(list, 0), "Apple");
  EXPECT_EQ(RowText(list, 29), "Yuzu");
  // The test set no flag, yet the page opens with row 0 selected and writes that choice into the
  // menu.
  EXPECT_EQ(SelectedRows(list), (std::vector<int>{0}));
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{0}));
  EXPECT_EQ(run.Focus(), list);
  EXPECT_TRUE(robot::IsShown(run.Control(PAGE_NEXT)));
  run.Screenshot().Save(ScreenshotPath("check_list"));
  // Enter in the list is Next.
  run.Press(VK_RETURN);
  EXPECT_EQ(run.WaitForResult(), PAGE_NEXT);
}

TEST_F(MenuListPageTest, CheckListFlagsFollowClicksCtrlClicksAndShiftClicks) {
  Menu menu = SampleMenu(MENU_CHECK, kFruits);
  CCheckMenuListPage page(menu);
  page.SetButtons(BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  HWND list = run.Control(IDC_CHECK_LIST);
  // The steps build on one another. Ctrl turns one row on or off and also moves the row that Shift
  // starts from, even when it turns that row off: Ctrl on 3 leaves 5 and 9, and Shift on 12 then
  // takes 3 to 12. A plain click on 1 drops the rest, Shift on 4 takes 1 to 4, and Ctrl on 2
  // removes row 2.
  struct Step {
    int row;
    WPARAM modifier;
    std::vector<int> chosen;
  } steps[] = {
      {3, 0, {3}},
      {5, MK_CONTROL, {3, 5}},
      {9, MK_CONTROL, {3, 5, 9}},
      {3, MK_CONTROL, {5, 9}},
      {12, MK_SHIFT, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},  // from the row clicked last
      {1, 0, {1}},
      {4, MK_SHIFT, {1, 2, 3, 4}},
      {2, MK_CONTROL, {1, 3, 4}},
  };
  for (const Step& step : steps) {
    ClickRow(run, list, step.row, step.modifier);
    EXPECT_EQ(SelectedRows(list), step.chosen) << "row " << step.row << " key " << step.modifier;
    EXPECT_EQ(Chosen(*menu.selected), step.chosen)
        << "row " << step.row << " key " << step.modifier;
  }
  run.ClickControl(run.Control(PAGE_NEXT));
  EXPECT_EQ(run.WaitForResult(), PAGE_NEXT);
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{1, 3, 4}));
}

TEST_F(MenuListPageTest, CheckListOpensWithTheMenusFlagsSelected) {
  Menu menu = SampleMenu(MENU_CHECK, kFruits);
  (*menu.selected)[2] = 1;
  (*menu.selected)[25] = 1;
  CCheckMenuListPage page(menu);
  page.SetButtons(BTN_BACK | BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  HWND list = run.Control(IDC_CHECK_LIST);
  EXPECT_EQ(SelectedRows(list), (std::vector<int>{2, 25}));
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{2, 25}));
  // The last flagged row is scrolled into view.
  const int top = static_cast<int>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
  const int perPage = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  // Row 25 is in view if top <= 25 < top + perPage. With 16 rows a page, a top of 10 shows rows 10
  // to 25.
  EXPECT_LE(top, 25);
  EXPECT_GT(top + perPage, 25);
  run.ClickControl(run.Control(IDC_BACK));
  EXPECT_EQ(run.WaitForResult(), PAGE_BACK);
}

TEST_F(MenuListPageTest, TypedLettersJumpToTheirLabelUntilAPause) {
  FakeClock clock;
  clock.now = 100000;
  // Declared before the page and its run, and so destroyed after them: the replaced clock stays in
  // place for as long as the page lives.
  ScopedSeam<Clock> time(clock);
  Menu menu = SampleMenu(MENU_CHECK, kFruits);
  CCheckMenuListPage page(menu);
  page.SetButtons(BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  HWND list = run.Control(IDC_CHECK_LIST);
  // Letters join into one search text while pauses are short: b, l, u search for b, bl, blu and
  // reach rows 2, 3, 4, and the c after 3000 ms starts anew at Cherry. The - goes to row 0 but
  // keeps the p, so the next e finds Peach, row 20, and not Elderberry, row 8. A pause of 2500 ms
  // separates, while 2000 ms still joins m and e and finds Melon. The k right after + finds Kiwi,
  // row 12.
  struct Key {
    char c;
    uint32_t afterMs;
    int row;
  } keys[] = {
      {'b', 0, 2},     {'l', 300, 3},   {'u', 300, 4},   // "blu": Blueberry
      {'c', 3000, 5},  {'o', 1000, 6},                   // a pause: "co", Coconut
      {'?', 500, 0},                                     // back to the top
      {'p', 500, 19},  {'-', 500, 0},   {'e', 500, 20},  // "p", then "pe": Peach
      {'m', 2500, 15}, {'e', 2000, 16},                  // 2 seconds is no pause: "me"
      {'+', 100, 0},   {'k', 100, 12},
  };
  for (const Key& key : keys) {
    Type(run, list, clock, key.c, key.afterMs);
    // Focus, selection and flag must move together. The list allows several rows, so one left
    // selected by the key before would show up here.
    EXPECT_EQ(FocusedRow(list), key.row) << "key " << key.c;
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{key.row})) << "key " << key.c;
    EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{key.row})) << "key " << key.c;
  }
}

TEST_F(MenuListPageTest, RadioListKeepsOneChoiceAndEndsOnADoubleClick) {
  Menu menu = SampleMenu(MENU_RADIO, FirstFruits(15));
  (*menu.selected)[6] = 1;
  CRadioMenuListPage page(menu);
  page.SetButtons(BTN_BACK | BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  HWND list = run.Control(IDC_RADIO_LIST);
  ASSERT_NE(list, nullptr);
  const RECT rect = run.ClientRectOf(list);
  EXPECT_EQ(rect.bottom, 354);  // the whole control area
  EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & LVS_SINGLESEL);
  EXPECT_EQ(SelectedRows(list), (std::vector<int>{6}));
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{6}));
  EXPECT_EQ(run.Focus(), list);
  run.Screenshot().Save(ScreenshotPath("radio_list"));

  for (int row : {9, 1}) {
    ClickRow(run, list, row);
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{row}));
    EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{row}));
  }
  ClickRow(run, list, 4, MK_CONTROL);  // one row at most, whatever is held
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{4}));
  // Single clicks choose a row and leave the page open.
  EXPECT_TRUE(run.StaysOpen(100));

  // A double click chooses the row and moves on, as Next does.
  const POINT point = RowPoint(list, 11);
  // Both clicks use the same point with no Settle between them, because the system joins two
  // clicks into a double click only if they are close in place and time. The first one already
  // selects row 11.
  run.ClickScreen(point.x, point.y);
  run.ClickScreen(point.x, point.y);
  EXPECT_EQ(run.WaitForResult(), PAGE_NEXT);
  EXPECT_EQ(page.GetSelection(), 11);
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{11}));
}

TEST_F(MenuListPageTest, RadioListTypeAheadMovesTheChoice) {
  FakeClock clock;
  clock.now = 5000;
  ScopedSeam<Clock> time(clock);
  Menu menu = SampleMenu(MENU_RADIO, kFruits);
  CRadioMenuListPage page(menu);
  page.SetButtons(BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  HWND list = run.Control(IDC_RADIO_LIST);
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{0}));
  // g alone finds Grape, row 10; the u 400 ms later makes gu and moves on to Guava.
  Type(run, list, clock, 'g', 0);
  Type(run, list, clock, 'u', 400);
  EXPECT_EQ(SelectedRows(list), (std::vector<int>{11}));  // Guava
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{11}));
  // The 3000 ms pause drops gu; otherwise the search would be for guw, which no label starts with.
  Type(run, list, clock, 'w', 3000);
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{28}));  // Watermelon
  // The row reached by typing is the page's answer, without a click on it.
  run.Press(VK_RETURN);
  EXPECT_EQ(run.WaitForResult(), PAGE_NEXT);
  EXPECT_EQ(page.GetSelection(), 28);
}

}  // namespace
