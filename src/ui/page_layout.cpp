/*
 * Computes the rectangles and points of a wizard page from picture sizes, the client size and the
 * line height, without drawing anything. ComputePageLayout yields the control area, and the row,
 * list and text functions then divide that area, so a change to it moves everything placed inside.
 * The fixed numbers are client pixels and are tied to each other, which means one of them can
 * seldom be changed alone.
 */
#include "ui/page_layout.h"

#include "ui/page_buttons.h"

namespace {

Rect MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Rect rect;
  rect.left = left;
  rect.top = top;
  rect.right = right;
  rect.bottom = bottom;
  return rect;
}

// A button centred in its slot of the row, at the size of its picture.
Rect ButtonInSlot(int32_t slotStart, int32_t slotWidth, int32_t top, const PictureSize& picture) {
  const int32_t left = slotStart + (slotWidth - picture.width) / 2;
  return MakeRect(left, top, left + picture.width, top + picture.height);
}

}  // namespace

PageLayout ComputePageLayout(const PageMetrics& metrics, int buttons) {
  PageLayout layout;
  const int32_t contentLeft = 610 - metrics.panel.width;
  const int32_t contentBottom = 380 - metrics.cancel.height;
  layout.topText = MakeRect(contentLeft, 30, 590, contentBottom);
  layout.bar = MakeRect(15, 30, 175, 350);
  layout.version = MakeRect(15, 360, 175, 400);
  layout.controls = MakeRect(contentLeft, 81, 580, contentBottom);

  // Three slots side by side that end at x = 600, sized after the Back picture.
  const int32_t first = 3 * (170 - metrics.back.width);
  // With a Back picture 80 wide, first is 270 and slot 110, so the slots start at 270, 380 and 490
  // and the last one ends at 600.
  const int32_t slot = metrics.back.width + 30;
  // Back's lower edge lies at 390. All three buttons share this top, so a picture of another
  // height ends higher or lower.
  const int32_t top = 390 - metrics.back.height;
  if (buttons & BTN_BACK) layout.back = ButtonInSlot(first, slot, top, metrics.back);
  // One place serves both buttons, sized after the Next picture.
  if (buttons & (BTN_NEXT | BTN_FINISH))
    layout.next = ButtonInSlot(first + slot, slot, top, metrics.next);
  if (buttons & BTN_CANCEL)
    layout.cancel = ButtonInSlot(first + 2 * slot, slot, top, metrics.cancel);
  return layout;
}

PageBackground ComputePageBackground(int32_t clientWidth, int32_t clientHeight, int32_t panelWidth,
                                     int32_t brandWidth) {
  PageBackground background;
  background.body = MakeRect(0, CAPTION_BAR_HEIGHT, clientWidth, clientHeight);
  background.captionBar = MakeRect(0, 0, clientWidth, CAPTION_BAR_HEIGHT);
  background.captionText = {40, 2};
  const int32_t lineX = clientWidth - panelWidth - 2;
  // The line is one pixel wide and runs from y = 30 down to 10 pixels above the client area's
  // bottom.
  background.line = MakeRect(lineX, 30, lineX + 1, 30 + clientHeight - 40);
  background.panel = {600 - panelWidth, CAPTION_BAR_HEIGHT};
  background.brand = {594 - brandWidth, 0};
  background.logo = {2, 0};
  return background;
}

bool IsInCaptionBar(int32_t clientY) { return clientY < CAPTION_BAR_HEIGHT; }

Rect BottomTextRect(const Rect& controls) {
  return MakeRect(controls.left, controls.bottom - BOTTOM_TEXT_BAND, controls.right,
                  controls.bottom);
}

Rect OptionRowRect(const Rect& controls, int32_t lineHeight, int32_t count, int32_t i) {
  // Division truncating toward zero: with many rows the block starts above the area.
  const int32_t first = controls.top + (controls.Height() - (lineHeight + 2) * count) / 2;
  // For an area 300 high, 4 rows and a line height of 16, the block starts 114 below the top and
  // the rows follow at 114, 138, 162 and 186. With 20 such rows the start is 30 above the area.
  const int32_t top = first + i * (lineHeight + 8);
  return MakeRect(controls.left, top, controls.right, top + lineHeight);
}

Rect CheckListRect(const Rect& controls) {
  return MakeRect(controls.left, controls.top, controls.right, controls.bottom - 10);
}

Rect RadioListRect(const Rect& controls) { return controls; }

int32_t ListColumnWidth(const Rect& controls) { return controls.Width() - 20; }

Rect AgreementTextRect(const Rect& controls, int32_t lineHeight) {
  // Ends exactly where AcceptBoxRect begins, two lines above the bottom. Both must use the same
  // height, or the text and the box would overlap or leave a gap.
  return MakeRect(controls.left, controls.top, controls.right, controls.bottom - 2 * lineHeight);
}

Rect AcceptBoxRect(const Rect& controls, int32_t lineHeight) {
  return MakeRect(controls.left, controls.bottom - 2 * lineHeight, controls.right, controls.bottom);
}

Rect BodyTextRect(const Rect& controls, int32_t lineHeight) {
  // Keeps two lines free above and below the text, so the area must be more than four lines high
  // to leave it any room.
  return MakeRect(controls.left, controls.top + 2 * lineHeight, controls.right,
                  controls.bottom - 2 * lineHeight);
}
