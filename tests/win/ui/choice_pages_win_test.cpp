/*
 * Operates the check box and radio button pages by clicks and keys and reads the choice back from
 * the page object. A test first sets buttons, items and starting values, then constructs PageRun
 * on the page, acts on its controls and waits for the result, which tells how the page was closed.
 * Settle stands between a click and the checks of its effect. Items count from 0, and item i has
 * the control ID IDC_FIRST_ITEM + i.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_harness.h"
#include "ui/choice_pages_win.h"

namespace {

using namespace page_test;

bool Checked(HWND control) { return robot::CheckState(control) == BST_CHECKED; }

class ChoicePageTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no page is opened unless
  // SkinnedApp has loaded.
  void SetUp() override { ASSERT_TRUE(SkinnedApp::Get().Loaded()); }
};

TEST_F(ChoicePageTest, RegistrationOfferKeepsNextWithTheBoxCleared) {
  CCheckChoicePage page;
  page.SetButtons(BTN_NEXT | BTN_CANCEL);
  page.m_bConfirmCancel = false;
  page.SetTopText("Setup has finished. Would you like to register your product now?");
  page.AddItem("Open the registration page");
  page.SetItemValue(0, 1);
  // With this flag Next stays when the only box is cleared, so 0 can be the answer.
  page.m_bAllowNone = true;
  PageRun run(page);
  HWND box = run.Control(IDC_FIRST_ITEM);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(robot::TextOf(box), "Open the registration page");
  EXPECT_TRUE(Checked(box));
  EXPECT_EQ(run.Focus(), box);
  HWND next = run.Control(PAGE_NEXT);
  EXPECT_TRUE(robot::IsShown(next));
  run.ClickControl(box);
  run.Settle();
  EXPECT_FALSE(Checked(box));
  EXPECT_TRUE(robot::IsShown(next));
  run.ClickControl(next);
  EXPECT_EQ(run.WaitForResult(), PAGE_NEXT);
  EXPECT_EQ(page.GetItemValue(0), 0);
}

TEST_F(ChoicePageTest, RegistrationOfferCancelsWithoutAQuestion) {
  CCheckChoicePage page;
  page.SetButtons(BTN_NEXT | BTN_CANCEL);
  page.m_bConfirmCancel = false;
  page.AddItem("Open the registration page");
  page.SetItemValue(0, 1);
  page.m_bAllowNone = true;
  PageRun run(page);
  // Escape acts as Cancel. With m_bConfirmCancel off no question box may appear, and the value set
  // before the run is kept.
  run.Press(VK_ESCAPE);
  EXPECT_EQ(run.WaitForResult(), PAGE_CANCEL);
  EXPECT_TRUE(run.QuestionBoxes().empty());
  EXPECT_EQ(page.GetItemValue(0), 1);
}

TEST_F(ChoicePageTest, CheckChoiceShowsNextAfterTheFirstClickWhenNoneIsAllowed) {
  struct Case {
    bool allowNone;
    // Whether Next stays once the only checked box is cleared again; m_bAllowNone decides it.
    bool nextAfterUncheck;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    CCheckChoicePage page;
    page.SetButtons(BTN_BACK | BTN_NEXT | BTN_CANCEL);
    page.AddItem("Desktop shortcut");
    page.AddItem("Start menu entry");
    page.m_bAllowNone = c.allowNone;
    PageRun run(page);
    HWND next = run.Control(PAGE_NEXT);
    // Opening with nothing checked hides Next either way.
    EXPECT_FALSE(robot::IsShown(next)) << "allow none " << c.allowNone;
    run.ClickControl(run.Control(IDC_FIRST_ITEM + 1));
    run.Settle();
    EXPECT_TRUE(robot::IsShown(next)) << "allow none " << c.allowNone;
    EXPECT_EQ(page.GetItemValue(1), 1);
    run.ClickControl(run.Control(IDC_FIRST_ITEM + 1));
    run.Settle();
    EXPECT_EQ(robot::IsShown(next), c.nextAfterUncheck) << "allow none " << c.allowNone;
    EXPECT_EQ(page.GetItemValue(1), 0);
    // Left through Back, since in the second case Next is hidden at this point.
    run.ClickControl(run.Control(IDC_BACK));
    EXPECT_EQ(run.WaitForResult(), PAGE_BACK);
  }
}

TEST_F(ChoicePageTest, CheckChoiceValuesOutsideTheItemsAreIgnored) {
  CCheckChoicePage page;
  page.AddItem("One");
  page.AddItem("Two");
  // Kept as given and not reduced to 1. The next two calls name items that do not exist, as the
  // indexes in use are 0 and 1, and they change nothing.
  page.SetItemValue(1, 7);
  page.SetItemValue(2, 1);
  page.SetItemValue(-1, 1);
  EXPECT_EQ(page.GetItemValue(1), 7);
  EXPECT_EQ(page.GetItemValue(2), 0);
  EXPECT_EQ(page.GetItemValue(-1), 0);
  page.SetButtons(BTN_FINISH);
  PageRun run(page);
  // A value other than 1 checks the box too.
  EXPECT_FALSE(Checked(run.Control(IDC_FIRST_ITEM)));
  EXPECT_TRUE(Checked(run.Control(IDC_FIRST_ITEM + 1)));
  EXPECT_EQ(run.Control(IDC_FIRST_ITEM + 2), nullptr);
  EXPECT_TRUE(robot::IsShown(run.Control(IDC_FINISH)));
  run.FocusOn(run.Control(IDC_FINISH));
  run.Press(VK_RETURN);
  EXPECT_EQ(run.WaitForResult(), PAGE_FINISH);
}

TEST_F(ChoicePageTest, RadioChoiceOpensOnItsSelectionAndAnswersTheLastClicked) {
  const std::vector<std::string> platforms = {"Psion / EPOC", "Nokia 9210 Communicator",
                                              "Pocket PC", "Palm"};
  CRadioChoicePage page;
  page.SetCaption("Setup 1.60");
  page.SetTopText("Please choose the kind of device you want to install software on.");
  for (const std::string& name : platforms) page.AddItem(name);
  page.SetSelection(2);
  page.SetSelection(4);  // outside: ignored
  page.SetButtons(BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  run.Screenshot().Save(ScreenshotPath("radio_choice"));
  // 4 rows of h: the block starts (273 - 4 (h + 2)) / 2 below the area's top, rows h + 8 apart.
  const int h = PageLineHeight();
  for (int i = 0; i < 4; ++i) {
    HWND item = run.Control(IDC_FIRST_ITEM + i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(robot::TextOf(item), platforms[i]);
    // Unlike BS_AUTORADIOBUTTON, a button of this type does not set its own mark or clear its
    // neighbours', so the page has to do both. The clicks further down check that it does.
    EXPECT_EQ(GetWindowLongA(item, GWL_STYLE) & BS_TYPEMASK, BS_RADIOBUTTON);
    const RECT rect = run.ClientRectOf(item);
    const int top = 81 + (273 - 4 * (h + 2)) / 2 + i * (h + 8);
    EXPECT_EQ(rect.left, 190);
    EXPECT_EQ(rect.top, top) << "item " << i;
    EXPECT_EQ(rect.right, 580);
    EXPECT_EQ(rect.bottom, top + h) << "item " << i;
    EXPECT_EQ(Checked(item), i == 2) << "item " << i;
  }
  EXPECT_EQ(run.Focus(), run.Control(IDC_FIRST_ITEM + 2));
  // After each click exactly the clicked one of the four buttons may be marked. The last click, on
  // item 1, is the answer at the end.
  for (int i : {0, 3, 1}) {
    run.ClickControl(run.Control(IDC_FIRST_ITEM + i));
    run.Settle();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Checked(run.Control(IDC_FIRST_ITEM + k)), k == i);
  }
  // Enter with the focus on an item closes the page as Next does.
  run.Press(VK_RETURN);
  EXPECT_EQ(run.WaitForResult(), PAGE_NEXT);
  EXPECT_EQ(page.GetSelection(), 1);
}

TEST_F(ChoicePageTest, ChoicePagesShowNoMoreItemsThanTheyHold) {
  CRadioChoicePage radio;
  CCheckChoicePage check;
  for (int i = 0; i < 25; ++i) {
    radio.AddItem("Item " + std::to_string(i));
    check.AddItem("Item " + std::to_string(i));
  }
  radio.SetSelection(20);  // an item, but beyond what the page shows
  // The limit for a selection is the number of items held, 25, and not the number of rows shown.
  EXPECT_EQ(radio.GetSelection(), 20);
  // Both pages hold 25 items but make controls for only some of them: 0 to 11 as radio buttons, 0
  // to 19 as check boxes. The loop reaches either page through CSkinDialog.
  struct Case {
    CSkinDialog* page;
    int shown;
  } cases[] = {{&radio, 12}, {&check, 20}};
  for (const Case& c : cases) {
    c.page->SetButtons(BTN_NEXT | BTN_CANCEL);
    c.page->m_bConfirmCancel = false;
    PageRun run(*c.page);
    // The last control that must exist and the first that must not: for 12 shown, offsets 11 and
    // 12.
    EXPECT_NE(run.Control(IDC_FIRST_ITEM + c.shown - 1), nullptr);
    EXPECT_EQ(run.Control(IDC_FIRST_ITEM + c.shown), nullptr);
    run.Press(VK_ESCAPE);
    EXPECT_EQ(run.WaitForResult(), PAGE_CANCEL);
  }
}

}  // namespace
