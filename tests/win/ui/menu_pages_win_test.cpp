/*
 * Opens the check and radio menu pages on the sample skin and drives them with real clicks and
 * keys. A choice is compared in several places: the flags behind menu.selected, the marks on the
 * option controls, the buttons shown and the page's result. PageRun starts DoModal in another
 * thread as soon as it is constructed, so flags and buttons are set before it. Locals stand in the
 * order menu, page, run: they are destroyed in reverse, and the run's destructor waits for that
 * thread while page and menu still exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_harness.h"
#include "ui/menu_pages_win.h"

namespace {

using namespace page_test;

const std::vector<std::string> kLabels = {"Address book", "Calendar", "Games", "Spreadsheet"};

bool Checked(HWND control) { return robot::CheckState(control) == BST_CHECKED; }

// Reads the marks from the controls and not from the menu's flags, so that a test can hold the two
// against each other.
std::vector<int> CheckedRows(PageRun& run, int count) {
  std::vector<int> rows;
  for (int i = 0; i < count; ++i) {
    if (Checked(run.Control(IDC_FIRST_ITEM + i))) rows.push_back(i);
  }
  return rows;
}

// The rows of n controls in the sample skin's control area (190, 81, 580, 354).
RECT Row(int n, int i) {
  const int h = PageLineHeight();
  // The block is centred as if a row took h + 2, but rows are placed h + 8 apart. With h = 16 and
  // n = 4 the spare height is 273 - 72 = 201, half of it 100, so the tops are 181, 205, 229 and
  // 253. When the rows need more than 273 the spare height is negative and the first top lies
  // above 81.
  const int top = 81 + (273 - (h + 2) * n) / 2 + i * (h + 8);
  return RECT{190, top, 580, top + h};
}

// Needs at least n labels. A failed ASSERT leaves this helper but not the test that called it.
void ExpectRows(PageRun& run, int n, const std::vector<std::string>& labels, DWORD kind) {
  for (int i = 0; i < n; ++i) {
    HWND control = run.Control(IDC_FIRST_ITEM + i);
    ASSERT_NE(control, nullptr) << "option " << i;
    EXPECT_EQ(robot::TextOf(control), labels[i]);
    EXPECT_TRUE(robot::IsShown(control));
    // Neither BS_CHECKBOX nor BS_RADIOBUTTON changes its own mark on a click, unlike the automatic
    // button types, so the marks the tests see were set by the program's code.
    EXPECT_EQ(GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(kind));
    const RECT rect = run.ClientRectOf(control);
    const RECT row = Row(n, i);
    EXPECT_EQ(rect.left, row.left) << "option " << i;
    EXPECT_EQ(rect.top, row.top) << "option " << i;
    EXPECT_EQ(rect.right, row.right) << "option " << i;
    EXPECT_EQ(rect.bottom, row.bottom) << "option " << i;
  }
  // Option ids run on without a gap, so a missing control at the next id shows that no further
  // option was created.
  EXPECT_EQ(run.Control(IDC_FIRST_ITEM + n), nullptr);
}

class MenuPageTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no page is opened without its skin.
  // The skin is loaded once for the whole process.
  void SetUp() override { ASSERT_TRUE(SkinnedApp::Get().Loaded()); }
};

TEST_F(MenuPageTest, CheckPageShowsNextWhileSomethingIsChecked) {
  Menu menu = SampleMenu(MENU_CHECK, kLabels);
  CCheckMenuPage page(menu);
  page.SetButtons(BTN_BACK | BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  HWND next = run.Control(PAGE_NEXT);
  EXPECT_FALSE(robot::IsShown(next));
  EXPECT_EQ(run.Focus(), run.Control(IDC_FIRST_ITEM));
  // Nothing chosen: Enter on an option does nothing.
  run.Press(VK_RETURN);
  EXPECT_TRUE(run.StaysOpen());

  // The clicks build on each other, so their order matters: 2 is checked, 0 joins it, 2 is
  // cleared, 0 is cleared, then 3 is checked. The fourth click empties the choice and must hide
  // Next again, and the fifth must bring it back.
  struct Click {
    int option;
    std::vector<int> chosen;
  } clicks[] = {{2, {2}}, {0, {0, 2}}, {2, {0}}, {0, {}}, {3, {3}}};
  for (const Click& click : clicks) {
    run.ClickControl(run.Control(IDC_FIRST_ITEM + click.option));
    run.Settle();
    EXPECT_EQ(Chosen(*menu.selected), click.chosen) << "after option " << click.option;
    EXPECT_EQ(CheckedRows(run, 4), click.chosen) << "after option " << click.option;
    EXPECT_EQ(robot::IsShown(next), !click.chosen.empty()) << "after option " << click.option;
  }
  // The focus is on the option clicked last; Enter is Next.
  EXPECT_EQ(run.Focus(), run.Control(IDC_FIRST_ITEM + 3));
  run.Press(VK_RETURN);
  EXPECT_EQ(run.WaitForResult(), PAGE_NEXT);
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{3}));
}

TEST_F(MenuPageTest, CheckPageWithFinishOnlyHidesAndShowsFinish) {
  Menu menu = SampleMenu(MENU_CHECK, kLabels);
  CCheckMenuPage page(menu);
  page.SetButtons(BTN_FINISH);
  PageRun run(page);
  HWND finish = run.Control(IDC_FINISH);
  EXPECT_FALSE(robot::IsShown(finish));
  EXPECT_FALSE(robot::IsShown(run.Control(PAGE_NEXT)));
  run.ClickControl(run.Control(IDC_FIRST_ITEM + 1));
  run.Settle();
  EXPECT_TRUE(robot::IsShown(finish));
  EXPECT_FALSE(robot::IsShown(run.Control(PAGE_NEXT)));
  run.ClickControl(run.Control(IDC_FIRST_ITEM + 1));
  run.Settle();
  EXPECT_FALSE(robot::IsShown(finish));
  // Option 1 was checked and cleared before, so the final {0} also shows that its flag did not
  // stay behind.
  run.ClickControl(run.Control(IDC_FIRST_ITEM + 0));
  run.Settle();
  // Enter on an option leaves the page as Next does, whichever button shows.
  run.Press(VK_RETURN);
  EXPECT_EQ(run.WaitForResult(), PAGE_NEXT);
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{0}));
}

TEST_F(MenuPageTest, CheckPageOpensWithTheMenusFlagsInItsRows) {
  Menu menu = SampleMenu(MENU_CHECK, {"Chess", "Draughts", "Go"});
  (*menu.selected)[0] = 1;
  (*menu.selected)[2] = 1;
  // The flags are already set here, so the rows and the Next button must be right from the
  // opening, without a click.
  CCheckMenuPage page(menu);
  page.SetButtons(BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  ExpectRows(run, 3, {"Chess", "Draughts", "Go"}, BS_CHECKBOX);
  EXPECT_EQ(CheckedRows(run, 3), (std::vector<int>{0, 2}));
  EXPECT_TRUE(robot::IsShown(run.Control(PAGE_NEXT)));
  run.Press(VK_ESCAPE);
  // Escape brings up the cancel question, and the page does not end until it is answered. Stopping
  // here on failure avoids a second long wait for a result.
  ASSERT_TRUE(run.AnswerQuestion(IDYES));
  EXPECT_EQ(run.WaitForResult(), PAGE_CANCEL);
  // Cancelling changes nothing in the menu.
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{0, 2}));
}

TEST_F(MenuPageTest, ALongCheckMenuStartsAboveTheControlArea) {
  std::vector<std::string> labels;
  for (int i = 0; i < 19; ++i) labels.push_back("Package " + std::to_string(i + 1));
  Menu menu = SampleMenu(MENU_CHECK, labels);
  CCheckMenuPage page(menu);
  page.SetButtons(BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  ExpectRows(run, 19, labels, BS_CHECKBOX);
  // With h = 16, 19 rows need 342 of the 273 available: (273 - 342) / 2 is -34 in integer
  // division, so the first top is 47. The last one is then at 47 + 18 * 24 = 479.
  EXPECT_LT(run.ClientRectOf(run.Control(IDC_FIRST_ITEM)).top, 81);
  run.Screenshot().Save(ScreenshotPath("check_menu_19"));
}

TEST_F(MenuPageTest, RadioPageChoosesOptionZeroWhenNothingIsFlagged) {
  Menu menu = SampleMenu(MENU_RADIO, kLabels);
  CRadioMenuPage page(menu);
  page.SetButtons(BTN_BACK | BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  ExpectRows(run, 4, kLabels, BS_RADIOBUTTON);
  // The default is written to the menu as well as shown: option 0 is flagged though nobody clicked
  // it.
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{0}));
  EXPECT_EQ(CheckedRows(run, 4), (std::vector<int>{0}));
  EXPECT_EQ(run.Focus(), run.Control(IDC_FIRST_ITEM));
  EXPECT_TRUE(robot::IsShown(run.Control(PAGE_NEXT)));

  // Each click must clear the option chosen before it. The last one is 1, so the result checked
  // below cannot be mistaken for the default 0.
  for (int option : {2, 3, 1}) {
    run.ClickControl(run.Control(IDC_FIRST_ITEM + option));
    run.Settle();
    EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{option}));
    EXPECT_EQ(CheckedRows(run, 4), (std::vector<int>{option}));
    EXPECT_EQ(run.Focus(), run.Control(IDC_FIRST_ITEM + option));
  }
  run.Press(VK_RETURN);
  EXPECT_EQ(run.WaitForResult(), PAGE_NEXT);
  EXPECT_EQ(page.GetSelection(), 1);
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{1}));
}

TEST_F(MenuPageTest, RadioPageOpensOnTheFirstFlaggedOption) {
  Menu menu = SampleMenu(MENU_RADIO, kLabels);
  (*menu.selected)[2] = 1;
  (*menu.selected)[3] = 1;
  CRadioMenuPage page(menu);
  // The selection is known before the page has a window. Options 2 and 3 are both flagged, and the
  // lower index wins.
  EXPECT_EQ(page.GetSelection(), 2);
  page.SetButtons(BTN_BACK | BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  EXPECT_EQ(CheckedRows(run, 4), (std::vector<int>{2}));
  EXPECT_EQ(run.Focus(), run.Control(IDC_FIRST_ITEM + 2));
  run.ClickControl(run.Control(IDC_BACK));
  EXPECT_EQ(run.WaitForResult(), PAGE_BACK);
  // Leaving with Back keeps the selection, just as leaving with Next does.
  EXPECT_EQ(page.GetSelection(), 2);
}

TEST_F(MenuPageTest, RadioPageGivesTheFocusBackToTheChosenOption) {
  Menu menu = SampleMenu(MENU_RADIO, kLabels);
  CRadioMenuPage page(menu);
  page.SetButtons(BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  run.ClickControl(run.Control(IDC_FIRST_ITEM + 1));
  run.FocusOn(run.Control(IDC_FIRST_ITEM + 3));  // moved there, not chosen

  // Another program comes to the front, then the user comes back.
  HWND other = CreateWindowExA(0, "STATIC", "other program", WS_POPUP | WS_VISIBLE | WS_BORDER, 20,
                               20, 150, 80, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  SetForegroundWindow(other);
  // The two windows belong to different threads, so the change of foreground is waited for and not
  // taken as done when SetForegroundWindow returns.
  ASSERT_TRUE(robot::WaitUntil([&] { return GetForegroundWindow() == other; }, kWait));
  run.Settle();
  SetForegroundWindow(run.Window());
  ASSERT_TRUE(robot::WaitUntil([&] { return GetForegroundWindow() == run.Window(); }, kWait));
  run.Settle();
  // The focus was on option 3 when the page lost the foreground. It comes back to option 1, the
  // chosen one, and the choice itself has not moved.
  EXPECT_EQ(run.Focus(), run.Control(IDC_FIRST_ITEM + 1));
  // Windows can be destroyed only by the thread that created them, which is the test's thread
  // here.
  DestroyWindow(other);
  EXPECT_EQ(CheckedRows(run, 4), (std::vector<int>{1}));
  EXPECT_EQ(Chosen(*menu.selected), (std::vector<int>{1}));
}

}  // namespace
