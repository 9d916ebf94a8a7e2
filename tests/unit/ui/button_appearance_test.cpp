/*
 * Checks ChooseButtonDrawing, which decides from a button's state whether to draw, which picture
 * to use and how far to shift it, or whether to ask for a redraw of the whole button. Both tests
 * fill a request from each row of a table and compare the answer.
 */
#include "ui/button_appearance.h"

#include <gtest/gtest.h>

namespace {

TEST(ChooseButtonDrawing, FocusPicksTheSecondPicturePressingShiftsTheFirst) {
  using P = ButtonPicture;
  // Focus alone picks the second picture. Pressing goes back to the first and copies it in place
  // beforehand; the shift of 1 comes only when the button also has the focus.
  struct Case {
    bool focused, pressed;
    P picture;
    bool inPlaceFirst;
    int shift;
  } cases[] = {
      {false, false, P::kNormal, false, 0},
      {true, false, P::kFocused, false, 0},
      {true, true, P::kNormal, true, 1},
      {false, true, P::kNormal, true, 0},  // drawn twice in place
  };
  for (const Case& c : cases) {
    ButtonDrawRequest request;
    request.drawEntire = true;
    request.focused = c.focused;
    request.pressed = c.pressed;
    const ButtonDrawing drawing = ChooseButtonDrawing(request);
    EXPECT_TRUE(drawing.draw);
    EXPECT_EQ(drawing.picture, c.picture) << "focused " << c.focused << " pressed " << c.pressed;
    EXPECT_EQ(drawing.copyInPlaceFirst, c.inPlaceFirst)
        << "focused " << c.focused << " pressed " << c.pressed;
    EXPECT_EQ(drawing.shift, c.shift) << "focused " << c.focused << " pressed " << c.pressed;
    EXPECT_FALSE(drawing.redrawWhole);
  }
}

TEST(ChooseButtonDrawing, AChangeOfFocusOrPressIsAlwaysAWholeRedraw) {
  // draw follows drawEntire alone, and redrawWhole is set by either change, so the fourth row has
  // both.
  struct Case {
    bool drawEntire, select, focus;
    bool draw, redraw;
  } cases[] = {
      {false, true, false, false, true},   {false, false, true, false, true},
      {false, true, true, false, true},    {true, true, false, true, true},
      {false, false, false, false, false},
  };
  for (const Case& c : cases) {
    for (bool focused : {false, true}) {
      ButtonDrawRequest request;
      request.drawEntire = c.drawEntire;
      request.selectChanged = c.select;
      request.focusChanged = c.focus;
      request.focused = focused;
      const ButtonDrawing drawing = ChooseButtonDrawing(request);
      EXPECT_EQ(drawing.draw, c.draw) << c.drawEntire << c.select << c.focus;
      EXPECT_EQ(drawing.redrawWhole, c.redraw) << c.drawEntire << c.select << c.focus;
    }
  }
}

}  // namespace
