/*
 * Checks the geometry of a wizard page: where texts, buttons and pictures go for given picture
 * sizes, and how option rows, lists and text boxes divide the control area. The tests compare
 * whole rectangles with values worked out by hand, right and bottom being exclusive. The control
 * area used in the later tests is the one that ComputePageLayout gives for SampleMetrics.
 */
#include "ui/page_layout.h"

#include <gtest/gtest.h>

#include <ostream>

#include "ui/page_buttons.h"

// Stands outside the unnamed namespace so that googletest finds it through the argument's type and
// prints the four edges when a comparison fails, instead of the raw bytes.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

// A button that is not shown gets this all-zero rectangle.
const Rect kNone{0, 0, 0, 0};

// A skin whose panel is 420 wide, whose buttons are 80 x 26 and a Next of 90 x 24.
PageMetrics SampleMetrics() {
  PageMetrics metrics;
  metrics.panel = {420, 394};
  metrics.back = {80, 26};
  metrics.next = {90, 24};
  metrics.cancel = {80, 26};
  return metrics;
}

TEST(ComputePageLayout, PlacesTextsAndControlAreaAfterThePanelAndTheCancelPicture) {
  // Cancel is not among the flags, yet the height of its picture still sets the lower edge of the
  // control area: 390 - 26 - 10 = 354.
  const PageLayout layout = ComputePageLayout(SampleMetrics(), BTN_NEXT);
  EXPECT_EQ(layout.topText, (Rect{190, 30, 590, 354}));
  EXPECT_EQ(layout.bar, (Rect{15, 30, 175, 350}));
  EXPECT_EQ(layout.version, (Rect{15, 360, 175, 400}));
  EXPECT_EQ(layout.controls, (Rect{190, 81, 580, 354}));
}

TEST(ComputePageLayout, CentresEachButtonInItsSlotOfARowEndingAt600) {
  // x0 = 3 * (170 - 80) = 270, slots of 110 from 270, 380 and 490; top 390 - 26.
  struct Case {
    int flags;
    // Back is 80 wide and starts (110 - 80) / 2 = 15 into its slot, at 285; Next, 90 wide, starts
    // 10 into its own, at 390. The slots do not close up when a button is missing, and Finish uses
    // the place of Next.
    Rect back, next, cancel;
  } cases[] = {
      {BTN_BACK | BTN_NEXT | BTN_CANCEL,
       {285, 364, 365, 390},
       {390, 364, 480, 388},
       {505, 364, 585, 390}},
      {BTN_NEXT | BTN_CANCEL, kNone, {390, 364, 480, 388}, {505, 364, 585, 390}},
      {BTN_FINISH, kNone, {390, 364, 480, 388}, kNone},
      {BTN_BACK, {285, 364, 365, 390}, kNone, kNone},
      {0, kNone, kNone, kNone},
  };
  for (const Case& c : cases) {
    const PageLayout layout = ComputePageLayout(SampleMetrics(), c.flags);
    EXPECT_EQ(layout.back, c.back) << "flags " << c.flags;
    EXPECT_EQ(layout.next, c.next) << "flags " << c.flags;
    EXPECT_EQ(layout.cancel, c.cancel) << "flags " << c.flags;
  }
}

TEST(ComputePageLayout, TruncatesTheCentringTowardZero) {
  PageMetrics metrics = SampleMetrics();
  metrics.back = {81, 25};   // slot 111 from x0 = 267: (111 - 81) / 2 = 15
  metrics.next = {100, 25};  // (111 - 100) / 2 = 5.5 -> 5
  // A picture wider than its slot: (111 - 114) / 2 = -1.5 -> -1, not -2.
  metrics.cancel = {114, 30};
  const PageLayout layout = ComputePageLayout(metrics, BTN_BACK | BTN_NEXT | BTN_CANCEL);
  EXPECT_EQ(layout.back, (Rect{282, 365, 363, 390}));
  EXPECT_EQ(layout.next, (Rect{383, 365, 483, 390}));
  // The third slot starts at 267 + 2 * 111 = 489, and the offset of -1 gives 488. Rounding down
  // would give 487.
  EXPECT_EQ(layout.cancel, (Rect{488, 365, 602, 395}));
  // Follows the Cancel picture, 390 - 30 - 10 = 350, whereas the top of the buttons, 365, comes
  // from the height of 25.
  EXPECT_EQ(layout.controls.bottom, 350);
}

TEST(ComputePageBackground, PutsThePicturesAndTheLineAfterTheirWidths) {
  const PageBackground background = ComputePageBackground(594, 414, 420, 120);
  EXPECT_EQ(background.body, (Rect{0, 20, 594, 414}));
  EXPECT_EQ(background.captionBar, (Rect{0, 0, 594, 20}));
  EXPECT_EQ(background.captionText, (PagePoint{40, 2}));
  EXPECT_EQ(background.line, (Rect{172, 30, 173, 404}));
  EXPECT_EQ(background.panel, (PagePoint{180, 20}));
  // The brand picture ends at the right edge of the page: 594 - 120 = 474.
  EXPECT_EQ(background.brand, (PagePoint{474, 0}));
  EXPECT_EQ(background.logo, (PagePoint{2, 0}));
}

// There is no lower limit, so a negative position counts as the bar too. Row 20 is the first one
// of the body.
TEST(IsInCaptionBar, TheTopTwentyPixelsDrag) {
  EXPECT_TRUE(IsInCaptionBar(-3));
  EXPECT_TRUE(IsInCaptionBar(0));
  EXPECT_TRUE(IsInCaptionBar(19));
  EXPECT_FALSE(IsInCaptionBar(20));
  EXPECT_FALSE(IsInCaptionBar(300));
}

TEST(BottomTextRect, IsTheLast51PixelsOfTheControlArea) {
  EXPECT_EQ(BottomTextRect(Rect{190, 81, 580, 354}), (Rect{190, 303, 580, 354}));
}

TEST(OptionRowRect, CentresTheBlockAsIfRowsTookTwoPixelsMore) {
  const Rect controls{190, 81, 580, 354};  // 273 high
  // Centring counts lineHeight + 2 for each row, but the rows stand lineHeight + 8 apart. Four
  // rows of 16 count as 72 and really span 3 * 24 + 16 = 88, so the block sits a little below the
  // middle.
  struct Case {
    int lineHeight, count, i;
    Rect row;
  } cases[] = {
      // 4 rows of 16: the block starts (273 - 72) / 2 = 100 below the top; rows 24 apart.
      {16, 4, 0, {190, 181, 580, 197}},
      {16, 4, 1, {190, 205, 580, 221}},
      {16, 4, 3, {190, 253, 580, 269}},
      {16, 1, 0, {190, 208, 580, 224}},  // (273 - 18) / 2 = 127
      {13, 3, 2, {190, 237, 580, 250}},  // (273 - 45) / 2 = 114, + 2 * 21
      // More rows than fit: the block starts above the area, still 24 apart.
      {16, 19, 0, {190, 47, 580, 63}},  // (273 - 342) / 2 = -34 (not -35)
      {16, 19, 18, {190, 479, 580, 495}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OptionRowRect(controls, c.lineHeight, c.count, c.i), c.row)
        << "h " << c.lineHeight << " n " << c.count << " i " << c.i;
  }
}

TEST(ControlRects, ListsAndTextBoxesLieInTheControlArea) {
  const Rect controls{190, 81, 580, 354};
  // The check list leaves the last 10 pixels of the area free, while the radio list fills it.
  EXPECT_EQ(CheckListRect(controls), (Rect{190, 81, 580, 344}));
  EXPECT_EQ(RadioListRect(controls), controls);
  // The area is 390 wide, and the column stays 20 narrower.
  EXPECT_EQ(ListColumnWidth(controls), 370);
  // The agreement text stops two line heights above the bottom, 354 - 2 * 16 = 322, and the accept
  // box takes exactly that strip.
  EXPECT_EQ(AgreementTextRect(controls, 16), (Rect{190, 81, 580, 322}));
  EXPECT_EQ(AcceptBoxRect(controls, 16), (Rect{190, 322, 580, 354}));
  // Two line heights are left free above the text as well: 81 + 32 = 113.
  EXPECT_EQ(BodyTextRect(controls, 16), (Rect{190, 113, 580, 322}));
}

}  // namespace
