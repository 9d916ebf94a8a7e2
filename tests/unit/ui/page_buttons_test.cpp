/*
 * Checks the rules behind a wizard page's buttons: which ones a set of flags shows, where a
 * command leads given the focus, when a cancel goes through, and how Next or Finish comes and goes
 * with the user's choices. The functions take plain values and return their decision, so the tests
 * open no window and can run through tables, one call to a row.
 */
#include "ui/page_buttons.h"

#include <gtest/gtest.h>

#include "platform/message_box.h"

namespace {

TEST(ShownButtons, FinishTakesThePlaceOfNext) {
  // Finish hides Next whenever its flag is set, whether or not Next was asked for. Back and Cancel
  // depend on their own flags alone.
  struct Case {
    int flags;
    WizardButtonsShown shown;  // back, next, finish, cancel
  } cases[] = {
      {0, {false, false, false, false}},
      {BTN_NEXT | BTN_CANCEL, {false, true, false, true}},
      {BTN_BACK | BTN_NEXT | BTN_CANCEL, {true, true, false, true}},
      {BTN_FINISH, {false, false, true, false}},
      {BTN_NEXT | BTN_FINISH, {false, false, true, false}},
      {BTN_BACK | BTN_NEXT | BTN_CANCEL | BTN_FINISH, {true, false, true, true}},
      {BTN_BACK, {true, false, false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownButtons(c.flags), c.shown) << "flags " << c.flags;
}

TEST(RouteCommand, EnterAndEscapeFollowTheFocus) {
  using F = CommandFocus;
  using A = CommandAction;
  // advanceShown makes a difference only for Enter with the focus elsewhere: true gives PAGE_NEXT,
  // false gives nothing. The second value of a route is the page's result and is 0 in the rows
  // whose action is not kEnd.
  struct Case {
    int id;
    F focus;
    bool advanceShown;
    CommandRoute route;
  } cases[] = {
      // Enter (command 1): a focused wizard button says what was meant.
      {1, F::kNextButton, true, {A::kEnd, PAGE_NEXT}},
      {1, F::kBackButton, true, {A::kEnd, PAGE_BACK}},
      {1, F::kBackButton, false, {A::kEnd, PAGE_BACK}},
      {1, F::kFinishButton, true, {A::kEnd, PAGE_FINISH}},
      {1, F::kCancelButton, true, {A::kCancelPath, 0}},
      // Anywhere else it is Next, when Next or Finish is there to be pressed.
      {1, F::kOther, true, {A::kEnd, PAGE_NEXT}},
      {1, F::kOther, false, {A::kNothing, 0}},
      // Escape and the close box always reach the cancel path.
      {2, F::kOther, true, {A::kCancelPath, 0}},
      {2, F::kNextButton, false, {A::kCancelPath, 0}},
      {2, F::kFinishButton, true, {A::kCancelPath, 0}},
      // Finish only from the Finish button.
      {6, F::kFinishButton, true, {A::kEnd, PAGE_FINISH}},
      {6, F::kNextButton, true, {A::kNothing, 0}},
      {6, F::kOther, true, {A::kNothing, 0}},
      // Back and the option controls go to the page's own handlers.
      {7, F::kBackButton, true, {A::kDefault, 0}},
      {7, F::kOther, false, {A::kDefault, 0}},
      {IDC_FIRST_ITEM, F::kOther, true, {A::kDefault, 0}},
      {IDC_ACCEPT, F::kOther, false, {A::kDefault, 0}},
  };
  for (const Case& c : cases) {
    const CommandRoute route = RouteCommand(c.id, c.focus, c.advanceShown);
    EXPECT_EQ(route, c.route) << "id " << c.id << " focus " << static_cast<int>(c.focus)
                              << " advance " << c.advanceShown;
  }
}

// The first argument says whether the page asks. If it does, anything but yes keeps the page open,
// including the 0 of a box that failed; if it does not, the answer is ignored.
TEST(CancelConfirmed, OnlyYesEndsAPageThatAsks) {
  EXPECT_TRUE(CancelConfirmed(true, ANSWER_YES));
  EXPECT_FALSE(CancelConfirmed(true, ANSWER_NO));
  EXPECT_FALSE(CancelConfirmed(true, ANSWER_CANCEL));
  EXPECT_FALSE(CancelConfirmed(true, 0));  // the box could not be shown
  EXPECT_TRUE(CancelConfirmed(false, ANSWER_NO));
  EXPECT_TRUE(CancelConfirmed(false, 0));
}

TEST(UpdateAdvanceButton, NextComesAndGoesElseFinish) {
  using B = AdvanceButton;
  // saved holds the buttons the page was given and decides which bit moves: 2 for Next if it is
  // there, else 8 for Finish. buttons holds the current state, in which only that bit changes.
  // With saved 7, buttons 5 becomes 5 + 2 = 7 when a choice is available, and 7 becomes 5 when
  // not. With saved 10, which has both bits, 8 becomes 10.
  struct Case {
    int saved;
    int buttons;
    bool available;
    int expectedButtons;
    B button;
  } cases[] = {
      {6, 4, true, 6, B::kNext},
      {6, 6, false, 4, B::kNext},
      {7, 5, true, 7, B::kNext},
      {7, 7, false, 5, B::kNext},
      {8, 0, true, 8, B::kFinish},
      {8, 8, false, 0, B::kFinish},
      {12, 4, true, 12, B::kFinish},
      // Both asked for: it is Next that the rule moves.
      {10, 8, true, 10, B::kNext},
      {10, 10, false, 8, B::kNext},
      // Neither: nothing to show or hide.
      {5, 5, true, 5, B::kNone},
      {5, 5, false, 5, B::kNone},
  };
  for (const Case& c : cases) {
    const AdvanceChange change = UpdateAdvanceButton(c.saved, c.buttons, c.available);
    EXPECT_EQ(change.buttons, c.expectedButtons)
        << "saved " << c.saved << " available " << c.available;
    EXPECT_EQ(change.button, c.button) << "saved " << c.saved;
    // For kNone there is no button to act on, so the value of show is left unchecked.
    if (c.button != B::kNone) {
      EXPECT_EQ(change.show, c.available);
    }
  }
}

TEST(OpeningAdvanceButton, HidesTheAdvanceButtonOnlyWhenNothingIsChosen) {
  using B = AdvanceButton;
  // Without a choice the same preference applies: 12 has only the bit 8 and becomes 4, while 10
  // has both and loses the 2, leaving 8. Once something is chosen, the buttons stay as they are
  // and kNone is returned.
  struct Case {
    int buttons;
    bool anyChosen;
    int expectedButtons;
    B button;
  } cases[] = {
      {6, false, 4, B::kNext},    {7, false, 5, B::kNext},  {8, false, 0, B::kFinish},
      {12, false, 4, B::kFinish}, {10, false, 8, B::kNext}, {6, true, 6, B::kNone},
      {8, true, 8, B::kNone},     {5, false, 5, B::kNone},  {0, false, 0, B::kNone},
  };
  for (const Case& c : cases) {
    const AdvanceChange change = OpeningAdvanceButton(c.buttons, c.anyChosen);
    EXPECT_EQ(change.buttons, c.expectedButtons) << "buttons " << c.buttons;
    EXPECT_EQ(change.button, c.button) << "buttons " << c.buttons;
    // This function only ever hides, so show must be false even in the rows that change nothing.
    EXPECT_FALSE(change.show);
  }
}

}  // namespace
