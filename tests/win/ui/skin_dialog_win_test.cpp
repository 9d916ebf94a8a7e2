/*
 * Checks the skinned dialog itself: which buttons it shows and where, what it paints, how keys,
 * clicks and closing end it, and how it is dragged. A test sets texts and flags on a CSkinDialog,
 * lets a PageRun open it in another thread, and then reads window rectangles, screenshot pixels or
 * the modal result. The expected places and colours are those of the sample skin. All tests share
 * one application object, so a test that changes its wizard rectangle or its bitmaps must leave
 * them as it found them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "page_harness.h"
#include "resources/skin_bitmap.h"

namespace {

using namespace page_test;

// The sample skin's places: a panel of 420 x 394 and buttons of 80 x 26 give
// slots of 110 from x = 270, with the buttons' tops at 390 - 26.
const RECT kBackRect{285, 364, 365, 390};
// The second slot runs from 380 to 490, and 80 pixels centred in it start at 380 + 15 = 395.
// Finish uses this same rectangle.
const RECT kNextRect{395, 364, 475, 390};
// The third slot runs from 490 to 600, which puts the button at 490 + 15 = 505.
const RECT kCancelRect{505, 364, 585, 390};
const RECT kTopTextArea{190, 30, 590, 81};

// RECT is a plain Windows struct without a comparison operator of its own.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// Pixels darker than the light panel: text drawn in that area.
int DarkPixels(const robot::Image& image, const RECT& area) {
  int dark = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const COLORREF pixel = image.Pixel(x, y);
      // The three channels are added, so white gives 765 and black 0. Dark skin colours count too:
      // the caption bar's 0 + 70 + 140 = 210 is under the limit, so an area meant for text has to
      // keep clear of them.
      if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 300) ++dark;
    }
  }
  return dark;
}

class SkinDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SkinnedApp::Get().Loaded());
    // Dragging a page changes this rectangle in the shared application object. Without saving and
    // restoring it, a later test would open its page at the dragged place.
    saved_ = SkinnedApp::Get().App().m_rcWizard;
  }
  void TearDown() override { SkinnedApp::Get().App().m_rcWizard = saved_; }

  // Must be called before the PageRun is constructed, because that opens the page at once.
  static void Texts(CSkinDialog& page, int buttons) {
    page.SetCaption("Sample caption");
    page.SetTopText("A top text that wraps over two lines of the content panel of the page.");
    page.SetBottomText("A bottom text.");
    page.SetVersionText("Version 1.0");
    page.SetButtons(buttons);
  }

  Rect saved_;
};

TEST_F(SkinDialogTest, ShowsTheButtonsItsFlagsAskForAtTheWizardRectangle) {
  // 6 asks for Next and Cancel, 7 adds Back, and 8 asks for Finish alone. With 15 all four are
  // asked for, but Next and Finish share one place and Finish takes it.
  struct Case {
    int flags;
    bool back, next, finish, cancel;
  } cases[] = {
      {6, false, true, false, true},
      {7, true, true, false, true},
      {8, false, false, true, false},
      {15, true, false, true, true},
  };
  for (const Case& c : cases) {
    CSkinDialog page;
    Texts(page, c.flags);
    PageRun run(page);
    ASSERT_NE(run.Window(), nullptr);
    EXPECT_EQ(robot::TextOf(run.Window()), kPageTitle);
    // The numbers fit a window of 600 x 420 in the middle of a 1024 x 768 screen: (1024 - 600) / 2
    // = 212 and (768 - 420) / 2 = 174.
    EXPECT_TRUE(SameRect(robot::RectOnScreen(run.Window()), RECT{212, 174, 812, 594}))
        << Describe(robot::RectOnScreen(run.Window()));
    struct Button {
      int id;
      const char* text;
      bool shown;
      RECT rect;
    } buttons[] = {{IDC_BACK, "&Back", c.back, kBackRect},
                   {PAGE_NEXT, "&Next", c.next, kNextRect},
                   {IDC_FINISH, "&Finish", c.finish, kNextRect},
                   {PAGE_CANCEL, "&Cancel", c.cancel, kCancelRect}};
    for (const Button& b : buttons) {
      HWND button = run.Control(b.id);
      // All four buttons exist whatever the flags are; the ones not asked for are hidden, not left
      // out.
      ASSERT_NE(button, nullptr) << "flags " << c.flags << " id " << b.id;
      EXPECT_EQ(robot::TextOf(button), b.text);
      EXPECT_EQ(robot::IsShown(button), b.shown) << "flags " << c.flags << " id " << b.id;
      if (b.shown) {
        EXPECT_TRUE(SameRect(run.ClientRectOf(button), b.rect))
            << "flags " << c.flags << " id " << b.id << " " << Describe(run.ClientRectOf(button));
      }
    }
    // The tab order is the order of creation: Next, Finish, Cancel, Back.
    const std::vector<HWND> children = robot::ChildrenOf(run.Window());
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(robot::ControlId(children[0]), PAGE_NEXT);
    EXPECT_EQ(robot::ControlId(children[1]), IDC_FINISH);
    EXPECT_EQ(robot::ControlId(children[2]), PAGE_CANCEL);
    EXPECT_EQ(robot::ControlId(children[3]), IDC_BACK);
    // This holds for flags 8 and 15 too, where Next is hidden: the focus still starts on it, the
    // first control in the tab order.
    EXPECT_EQ(run.Focus(), run.Control(PAGE_NEXT)) << "flags " << c.flags;
  }
}

TEST_F(SkinDialogTest, PaintsTheSkinWhereTheLayoutPutsIt) {
  CSkinDialog page;
  Texts(page, BTN_BACK | BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  const robot::Image shot = run.Screenshot();
  ASSERT_TRUE(shot.Save(ScreenshotPath("skin_dialog")));
  ASSERT_EQ(shot.width, 594);  // 600 x 420 less the frame
  ASSERT_EQ(shot.height, 414);

  // The caption bar, between the logo, the caption text and the brand picture.
  for (int x : {25, 200, 300, 470}) {
    for (int y : {0, 10, 19}) EXPECT_EQ(shot.Pixel(x, y), kCaptionColour) << x << "," << y;
  }
  // The bar is 20 rows high, 0 to 19, so row 20 is the first one below it.
  EXPECT_NE(shot.Pixel(300, 20), kCaptionColour);
  // The black line, 2 pixels left of where a panel of the client's width would
  // start; the bar picture covers it down to y = 350.
  EXPECT_EQ(shot.Pixel(172, 351), RGB(0, 0, 0));
  // A panel of 420 in the client width of 594 would start at 174, and two less is 172. The line is
  // one pixel wide, with white at 171 and 173, and 403 is its last row.
  EXPECT_EQ(shot.Pixel(172, 403), RGB(0, 0, 0));
  EXPECT_EQ(shot.Pixel(172, 404), RGB(255, 255, 255));
  EXPECT_EQ(shot.Pixel(171, 380), RGB(255, 255, 255));
  EXPECT_EQ(shot.Pixel(173, 380), RGB(255, 255, 255));
  // The bar picture at (15, 30), the body white around it.
  EXPECT_EQ(shot.Pixel(15, 30), kBarTopColour);
  // The picture covers x from 15 to 174 and y from 30 to 349, which makes it 160 x 320. The checks
  // sit on its edge pixels and just outside them, so a shift by one pixel is noticed.
  EXPECT_EQ(shot.Pixel(174, 30), kBarTopColour);
  EXPECT_EQ(shot.Pixel(14, 30), RGB(255, 255, 255));
  EXPECT_EQ(shot.Pixel(15, 29), RGB(255, 255, 255));
  EXPECT_NE(shot.Pixel(15, 349), RGB(255, 255, 255));
  EXPECT_EQ(shot.Pixel(15, 350), RGB(255, 255, 255));
  // The buttons: Next has the focus and shows its second picture.
  EXPECT_EQ(shot.Pixel(kBackRect.left + 1, kBackRect.top + 1), kBackColour);
  EXPECT_EQ(shot.Pixel(kBackRect.right - 2, kBackRect.bottom - 2), kBackColour);
  EXPECT_NE(shot.Pixel(kBackRect.left - 1, kBackRect.top), kBackColour);
  // The focused picture has a coloured frame: one pixel in from the corner lies on the frame,
  // three pixels in lies on the button's face.
  EXPECT_EQ(shot.Pixel(kNextRect.left + 1, kNextRect.top + 1), kFocusFrameColour);
  EXPECT_EQ(shot.Pixel(kNextRect.left + 3, kNextRect.top + 3), kNextColour);
  EXPECT_EQ(shot.Pixel(kCancelRect.left + 1, kCancelRect.top + 1), kCancelColour);
  // The right and bottom of a RECT are exclusive, so right - 1 is the button's last column and
  // right is the first one outside it.
  EXPECT_EQ(shot.Pixel(kCancelRect.right - 1, kCancelRect.bottom - 1), kCancelColour);
  EXPECT_NE(shot.Pixel(kCancelRect.right, kCancelRect.bottom - 1), kCancelColour);
  // Texts where they belong.
  EXPECT_GT(DarkPixels(shot, kTopTextArea), 50);
  // A lower bound is enough here, as the exact count depends on the font. The area ends at 354,
  // above the buttons' tops at 364, so their dark colours are not counted.
  EXPECT_GT(DarkPixels(shot, RECT{190, 303, 580, 354}), 20);  // the bottom text
  EXPECT_GT(DarkPixels(shot, RECT{15, 360, 175, 400}), 20);   // the version text
}

TEST_F(SkinDialogTest, EmptyTextsDrawNothingAndABuiltInBarIsNotShown) {
  ResourceConfig& config = SkinnedApp::Get().App().m_config;
  auto builtIn = std::make_unique<SkinBitmap>();
  ASSERT_TRUE(builtIn->LoadFromResource(BUILTIN_BAR_NAME));
  // After this swap builtIn holds the sample skin's bar until the second swap puts it back. No
  // ASSERT may stand between the two: it would return early and leave the built-in bar to the
  // tests that follow.
  std::swap(config.m_bitmaps[SKIN_BAR], builtIn);
  CSkinDialog page;
  // No text is set on this page, so its caption, top, bottom and version texts are the empty ones
  // being tested.
  page.SetButtons(BTN_NEXT);
  robot::Image shot;
  {
    // The inner scope ends the page, and with it the thread that paints, before the bitmaps are
    // swapped back.
    PageRun run(page);
    shot = run.Screenshot();
  }
  std::swap(config.m_bitmaps[SKIN_BAR], builtIn);
  ASSERT_EQ(shot.width, 594);
  EXPECT_EQ(DarkPixels(shot, kTopTextArea), 0);
  EXPECT_EQ(DarkPixels(shot, RECT{190, 303, 580, 354}), 0);
  EXPECT_EQ(DarkPixels(shot, RECT{15, 360, 170, 400}), 0);  // left of the black line
  // An empty caption: only the bar's colour between the logo and the brand.
  for (int y = 0; y < 20; ++y) {
    for (int x = 25; x < 470; x += 5) ASSERT_EQ(shot.Pixel(x, y), kCaptionColour) << x << "," << y;
  }
  // The white body where the bar picture would be.
  for (int y : {30, 100, 349}) {
    for (int x : {15, 90, 174}) EXPECT_EQ(shot.Pixel(x, y), RGB(255, 255, 255)) << x << "," << y;
  }
}

TEST_F(SkinDialogTest, EnterAndEscapeFollowTheFocus) {
  // Enter acts on the button that has the focus, while Escape cancels wherever the focus is, even
  // with flags 8, where no Cancel button is shown.
  struct Case {
    int flags;
    int focus;  // control id, 0: where the page put it
    WORD key;
    int answer;  // to the cancel question, 0: none comes
    int result;
  } cases[] = {
      {6, PAGE_NEXT, VK_RETURN, 0, PAGE_NEXT},
      {7, 0, VK_RETURN, 0, PAGE_NEXT},
      {7, IDC_BACK, VK_RETURN, 0, PAGE_BACK},
      {7, IDC_BACK, VK_SPACE, 0, PAGE_BACK},
      {8, IDC_FINISH, VK_RETURN, 0, PAGE_FINISH},
      {8, IDC_FINISH, VK_SPACE, 0, PAGE_FINISH},
      {7, PAGE_CANCEL, VK_RETURN, IDYES, PAGE_CANCEL},
      {8, IDC_FINISH, VK_ESCAPE, IDYES, PAGE_CANCEL},
      {6, PAGE_NEXT, VK_ESCAPE, IDYES, PAGE_CANCEL},
  };
  for (const Case& c : cases) {
    const std::string name = "flags " + std::to_string(c.flags) + " focus " +
                             std::to_string(c.focus) + " key " + std::to_string(c.key);
    CSkinDialog page;
    Texts(page, c.flags);
    PageRun run(page);
    // With 0 the focus stays where the page put it, so that case shows that Enter means Next on a
    // page just opened. The Finish cases have to move it, because it starts on the hidden Next.
    if (c.focus) run.FocusOn(run.Control(c.focus));
    run.Press(c.key);
    if (c.answer) {
      EXPECT_TRUE(run.AnswerQuestion(c.answer)) << name;
    }
    EXPECT_EQ(run.WaitForResult(), c.result) << name;
  }
}

TEST_F(SkinDialogTest, TheCancelQuestionEndsThePageOnlyOnYes) {
  CSkinDialog page;
  Texts(page, BTN_BACK | BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  run.ClickControl(run.Control(PAGE_CANCEL));
  std::string text, caption;
  // The answer No closes the question and leaves the page open, so the same page can be asked
  // again below.
  ASSERT_TRUE(run.AnswerQuestion(IDNO, &text, &caption));
  EXPECT_EQ(text, kCancelQuestion);
  EXPECT_EQ(caption, kPageTitle);
  EXPECT_TRUE(run.StaysOpen());
  // While the question is open the page takes no clicks.
  run.Press(VK_ESCAPE);
  HWND box = nullptr;
  // AnswerQuestion would answer the box as soon as it appeared, so the test waits for it here
  // itself and keeps it open while it tries the page.
  ASSERT_TRUE(robot::WaitUntil(
      [&] {
        const auto boxes = run.QuestionBoxes();
        box = boxes.empty() ? nullptr : boxes.front();
        return box != nullptr;
      },
      kWait));
  EXPECT_FALSE(IsWindowEnabled(run.Window()));
  // If this click got through, the page would end with PAGE_NEXT. It has to stay open and end with
  // PAGE_CANCEL once the question is answered.
  run.ClickControl(run.Control(PAGE_NEXT));
  EXPECT_TRUE(run.StaysOpen());
  ASSERT_TRUE(run.AnswerQuestion(IDYES));
  EXPECT_EQ(run.WaitForResult(), PAGE_CANCEL);
}

TEST_F(SkinDialogTest, ClosingThePageIsCancelling) {
  CSkinDialog page;
  Texts(page, BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  // Posted and not sent: a sent message would hold this thread until the question was answered,
  // and this is the thread that answers it.
  PostMessageA(run.Window(), WM_CLOSE, 0, 0);
  std::string text;
  ASSERT_TRUE(run.AnswerQuestion(IDYES, &text));
  EXPECT_EQ(text, kCancelQuestion);
  EXPECT_EQ(run.WaitForResult(), PAGE_CANCEL);
}

TEST_F(SkinDialogTest, WithoutTheQuestionCancelEndsAtOnce) {
  // The key 0 stands for no key at all: that round clicks the Cancel button with the mouse
  // instead.
  for (const WORD key : {WORD(VK_ESCAPE), WORD(0)}) {
    CSkinDialog page;
    Texts(page, BTN_NEXT | BTN_CANCEL);
    page.m_bConfirmCancel = false;
    PageRun run(page);
    if (key) {
      run.Press(key);
    } else {
      run.ClickControl(run.Control(PAGE_CANCEL));
    }
    // A question would keep the page open, and this wait would then run out without giving
    // PAGE_CANCEL.
    EXPECT_EQ(run.WaitForResult(), PAGE_CANCEL);
    EXPECT_TRUE(run.QuestionBoxes().empty());
  }
}

TEST_F(SkinDialogTest, ClicksOnTheButtonsEndThePageWithTheirResults) {
  struct Case {
    int flags, id, result;
  } cases[] = {{7, IDC_BACK, PAGE_BACK}, {7, PAGE_NEXT, PAGE_NEXT}, {13, IDC_FINISH, PAGE_FINISH}};
  for (const Case& c : cases) {
    CSkinDialog page;
    Texts(page, c.flags);
    PageRun run(page);
    run.ClickControl(run.Control(c.id));
    EXPECT_EQ(run.WaitForResult(), c.result) << "id " << c.id;
  }
}

TEST_F(SkinDialogTest, ADraggedPageLeavesItsPlaceToTheNextPage) {
  // Kept outside the block, since the first page is gone when the second one is compared with it.
  RECT dragged{};
  {
    CSkinDialog page;
    Texts(page, BTN_NEXT | BTN_CANCEL);
    PageRun run(page);
    const POINT from = run.ScreenPoint(300, 10);
    // The point at (300, 10) lies in the painted caption bar, which is part of the client area.
    // The window must follow the pointer by exactly the distance dragged: 212 - 60 = 152 and 174 +
    // 45 = 219, with its size unchanged.
    PageRun::DragScreen(from.x, from.y, from.x - 60, from.y + 45);
    run.Settle();
    dragged = robot::RectOnScreen(run.Window());
    EXPECT_TRUE(SameRect(dragged, RECT{152, 219, 752, 639})) << Describe(dragged);
    // A press below the caption bar moves nothing.
    const POINT body = run.ScreenPoint(300, 200);
    PageRun::DragScreen(body.x, body.y, body.x + 50, body.y + 50);
    run.Settle();
    EXPECT_TRUE(SameRect(robot::RectOnScreen(run.Window()), dragged));
    run.ClickControl(run.Control(PAGE_NEXT));
    EXPECT_EQ(run.WaitForResult(), PAGE_NEXT);
  }
  const Rect& kept = SkinnedApp::Get().App().m_rcWizard;
  // The place outlives the page in the application's wizard rectangle, and that is what the next
  // page opens with.
  EXPECT_EQ(kept, (Rect{dragged.left, dragged.top, dragged.right, dragged.bottom}));
  CSkinDialog next;
  Texts(next, BTN_NEXT | BTN_CANCEL);
  PageRun run(next);
  EXPECT_TRUE(SameRect(robot::RectOnScreen(run.Window()), dragged))
      << Describe(robot::RectOnScreen(run.Window()));
}

TEST(CSkinButton, ShowsFocusAndPressWithItsPictures) {
  // This test does not use the fixture, so it checks for the skin itself. It compares in client
  // coordinates and so does not depend on where the window stands.
  ASSERT_TRUE(SkinnedApp::Get().Loaded());
  const robot::Image back = SkinPicture("bleft.bmp");
  const robot::Image backFocused = SkinPicture("bleftf.bmp");
  const robot::Image next = SkinPicture("bright.bmp");
  const robot::Image nextFocused = SkinPicture("brightf.bmp");
  // SkinPicture gives an empty image when it cannot load the file, and comparing an empty picture
  // finds no mismatches, so the width is checked before the picture is used.
  ASSERT_EQ(back.width, 80);
  CSkinDialog page;
  page.SetButtons(BTN_BACK | BTN_NEXT | BTN_CANCEL);
  PageRun run(page);
  robot::Image shot = run.Screenshot();
  // Zero mismatches means that the whole button equals the picture, pixel for pixel. Next has the
  // focus at the start and so shows the focused one.
  EXPECT_EQ(Mismatches(shot, kNextRect.left, kNextRect.top, nextFocused, 0, 0), 0);
  EXPECT_EQ(Mismatches(shot, kBackRect.left, kBackRect.top, back, 0, 0), 0);

  // The focus moves: both buttons are drawn again, whole.
  run.FocusOn(run.Control(IDC_BACK));
  shot = run.Screenshot();
  EXPECT_EQ(Mismatches(shot, kBackRect.left, kBackRect.top, backFocused, 0, 0), 0);
  EXPECT_EQ(Mismatches(shot, kNextRect.left, kNextRect.top, next, 0, 0), 0);

  // Held down, the focused button shows its normal picture one pixel down and
  // to the right, over a copy in place whose first row and column stay.
  const POINT press = run.ScreenPoint(kBackRect.left + 40, kBackRect.top + 13);
  // The button is pressed and not released, so the screenshot catches it while it is held. The
  // point is the middle of the 80 x 26 button.
  PageRun::MoveScreen(press.x, press.y);
  PageRun::Button(MOUSEEVENTF_LEFTDOWN);
  run.Settle();
  shot = run.Screenshot();
  // With an offset of 1, 1 the picture's pixel (0, 0) is looked for at (1, 1) of the button. The
  // picture's last column and row would fall outside the button and are not compared, which leaves
  // 79 x 25 pixels.
  EXPECT_EQ(Mismatches(shot, kBackRect.left, kBackRect.top, back, 1, 1), 0);
  for (int y = 0; y < back.height; ++y) {
    EXPECT_EQ(shot.Pixel(kBackRect.left, kBackRect.top + y), back.Pixel(0, y)) << "row " << y;
  }
  for (int x = 0; x < back.width; ++x) {
    EXPECT_EQ(shot.Pixel(kBackRect.left + x, kBackRect.top), back.Pixel(x, 0)) << "column " << x;
  }
  // Let go away from the button: no click, and the focused picture again.
  const POINT away = run.ScreenPoint(300, 200);
  PageRun::MoveScreen(away.x, away.y);
  PageRun::Button(MOUSEEVENTF_LEFTUP);
  // A click on Back would have ended the page with PAGE_BACK, so a page still open shows that the
  // release elsewhere did not count as one.
  EXPECT_TRUE(run.StaysOpen());
  shot = run.Screenshot();
  EXPECT_EQ(Mismatches(shot, kBackRect.left, kBackRect.top, backFocused, 0, 0), 0);
}

}  // namespace
