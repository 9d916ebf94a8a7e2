/*
 * Opens the agreement page and the plain text page as windows and drives them with keys and
 * clicks, checking focus, placement, styles and the result each page ends with. A test fills in a
 * page object first, hands it to a PageRun and from then on works through the window handles that
 * run.Control gives it. WaitForResult comes last, since there is a result only once the page has
 * closed. One test opens no window and only asks the page whether it has a text.
 */
#include <gtest/gtest.h>

#include <string>

#include "page_harness.h"
#include "ui/text_pages_win.h"

namespace {

using namespace page_test;

bool Checked(HWND control) { return robot::CheckState(control) == BST_CHECKED; }

// Lines end in \r\n, the break a Windows multi-line edit control uses, so the text read back from
// a box can be compared whole.
std::string LongText() {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "Line " + std::to_string(i) + " of the agreement.\r\n";
  return text;
}

class TextPageTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so no page is opened without its skin.
  void SetUp() override { ASSERT_TRUE(SkinnedApp::Get().Loaded()); }

  static void Agreement(CAcceptPage& page) {
    page.SetCaption("Setup 1.60");
    page.SetTopText("Please read the following licence agreement carefully.");
    page.SetAgreementText(LongText());
    page.SetAcceptText("I accept the terms of this agreement");
    page.SetButtons(BTN_NEXT | BTN_CANCEL);
  }
};

TEST_F(TextPageTest, AcceptPageShowsNextOnlyWhileTheBoxIsChecked) {
  CAcceptPage page;
  Agreement(page);
  EXPECT_TRUE(page.HasAgreementText());
  PageRun run(page);
  HWND box = run.Control(IDC_ACCEPT);
  HWND text = run.Control(IDC_FIRST_ITEM);
  HWND next = run.Control(PAGE_NEXT);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(robot::TextOf(box), "I accept the terms of this agreement");
  EXPECT_EQ(FullText(text), LongText());
  EXPECT_EQ(run.Focus(), box);
  EXPECT_FALSE(Checked(box));
  EXPECT_FALSE(robot::IsShown(next));
  // The places: the text box over the acceptance box, two lines high, at the
  // bottom of the control area (190, 81, 580, 354).
  const int h = PageLineHeight();
  // With a line height of 16, say, the text would end at 354 - 32 = 322 and the acceptance box
  // would fill 322 to 354, the two meeting without a gap.
  const RECT textRect = run.ClientRectOf(text);
  const RECT boxRect = run.ClientRectOf(box);
  EXPECT_EQ(textRect.left, 190);
  EXPECT_EQ(textRect.top, 81);
  EXPECT_EQ(textRect.right, 580);
  EXPECT_EQ(textRect.bottom, 354 - 2 * h);
  EXPECT_EQ(boxRect.top, 354 - 2 * h);
  EXPECT_EQ(boxRect.bottom, 354);
  run.Screenshot().Save(ScreenshotPath("accept_page"));

  // Not accepted: Enter does nothing, neither on the box nor in the text.
  run.Press(VK_RETURN);
  EXPECT_TRUE(run.StaysOpen());
  run.FocusOn(text);
  run.Press(VK_RETURN);
  EXPECT_TRUE(run.StaysOpen());

  // Two rounds show that Next comes back after it has been taken away. Each round ends unchecked,
  // which is why one more click follows the loop.
  for (int round = 0; round < 2; ++round) {
    run.ClickControl(box);
    run.Settle();
    EXPECT_TRUE(Checked(box));
    EXPECT_TRUE(robot::IsShown(next));
    EXPECT_EQ(run.Focus(), next);  // checking moves the focus on
    run.ClickControl(box);
    run.Settle();
    EXPECT_FALSE(Checked(box));
    EXPECT_FALSE(robot::IsShown(next));
  }
  run.ClickControl(box);
  run.Settle();
  // Accepted: Enter in the text box is the page's Enter.
  run.FocusOn(text);
  run.Press(VK_RETURN);
  EXPECT_EQ(run.WaitForResult(), PAGE_NEXT);
}

TEST_F(TextPageTest, AcceptPageEndsWithNextOnTheCheckedBox) {
  CAcceptPage page;
  Agreement(page);
  PageRun run(page);
  HWND box = run.Control(IDC_ACCEPT);
  run.Press(VK_SPACE);  // the focused box, checked from the keyboard
  EXPECT_TRUE(Checked(box));
  // Checking has moved the focus to Next; without this the Enter below would try the button and
  // not the box.
  run.FocusOn(box);
  run.Press(VK_RETURN);
  EXPECT_EQ(run.WaitForResult(), PAGE_NEXT);
}

TEST_F(TextPageTest, AcceptPageAsksBeforeCancelling) {
  CAcceptPage page;
  Agreement(page);
  PageRun run(page);
  run.Press(VK_ESCAPE);
  std::string question;
  ASSERT_TRUE(run.AnswerQuestion(IDYES, &question));
  EXPECT_EQ(question, kCancelQuestion);
  EXPECT_EQ(run.WaitForResult(), PAGE_CANCEL);
}

TEST_F(TextPageTest, AnAcceptPageWithoutTextIsSkippedByItsCaller) {
  CAcceptPage page;
  EXPECT_FALSE(page.HasAgreementText());
  page.SetAgreementText("x");
  EXPECT_TRUE(page.HasAgreementText());
}

TEST_F(TextPageTest, TextPageWithFinishOnlyFocusesFinish) {
  CTextPage page;
  page.SetTopText("Handheld Suite Setup");
  page.SetBodyText("No software for your device is on this CD.");
  page.SetButtons(BTN_FINISH);
  PageRun run(page);
  EXPECT_EQ(run.Focus(), run.Control(IDC_FINISH));
  EXPECT_EQ(robot::TextOf(run.Control(IDC_FIRST_ITEM)),
            "No software for your device is on this CD.");
  run.Press(VK_RETURN);
  EXPECT_EQ(run.WaitForResult(), PAGE_FINISH);
}

TEST_F(TextPageTest, TextPageBoxTakesEnterScrollsAndCannotBeEdited) {
  CTextPage page;
  page.SetTopText("The following software will be installed on your device:");
  page.SetBodyText(LongText());
  page.SetButtons(BTN_BACK | BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  HWND text = run.Control(IDC_FIRST_ITEM);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(run.Focus(), run.Control(PAGE_NEXT));
  const int h = PageLineHeight();
  const RECT rect = run.ClientRectOf(text);
  // Two lines are kept free above the box as well as below it: at a line height of 16 it would run
  // from 113 to 322.
  EXPECT_EQ(rect.top, 81 + 2 * h);
  EXPECT_EQ(rect.bottom, 354 - 2 * h);
  const LONG style = GetWindowLongA(text, GWL_STYLE);
  EXPECT_TRUE(style & ES_READONLY);
  EXPECT_TRUE(style & ES_WANTRETURN);
  EXPECT_TRUE(style & WS_VSCROLL);
  run.Screenshot().Save(ScreenshotPath("text_page"));

  run.FocusOn(text);
  run.Press(VK_RETURN);
  // This box keeps Enter for itself, unlike the agreement's text box, so the page must still be
  // open here.
  EXPECT_TRUE(run.StaysOpen());
  robot::TypeText("xyz");
  run.Press(VK_DELETE);
  run.Settle();
  EXPECT_EQ(FullText(text), LongText());
  // Sixty lines do not fit: the box scrolls.
  run.Press(VK_NEXT);
  run.Press(VK_NEXT);
  // The control counts its lines from zero, so any value above 0 means that Page Down has moved
  // the text.
  EXPECT_GT(SendMessageA(text, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  run.FocusOn(run.Control(PAGE_NEXT));
  run.Press(VK_RETURN);
  EXPECT_EQ(run.WaitForResult(), PAGE_NEXT);
}

}  // namespace
