/*
 * Checks how changes of a list's selection are carried over into the flags of a menu, one flag to
 * a row. Check lists allow several chosen rows and are updated by single row or by range; a radio
 * list has one choice, kept both as a flag and as an index. Each case compares the whole vector,
 * so a write to a wrong row shows up as well.
 */
#include "ui/list_selection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Flags = std::vector<int32_t>;

TEST(ApplyCheckListChange, FollowsEveryRowThatGainedOrLostItsSelection) {
  // A flag is written only when the old and new state differ, and then takes the new one. Item -1
  // stands for all rows and has an effect only when they lose their selection.
  struct Case {
    Flags before;
    RowChange change;
    Flags after;
  } cases[] = {
      {{0, 0, 0}, {1, false, true}, {0, 1, 0}},
      {{0, 1, 0}, {1, true, true}, {0, 1, 0}},    // focus moved, still selected
      {{1, 1, 0}, {1, true, false}, {1, 0, 0}},   // a Ctrl-click took it away
      {{1, 0, 0}, {1, false, false}, {1, 0, 0}},  // only the focus changed
      {{1, 1, 1}, {-1, true, false}, {0, 0, 0}},  // every row deselected at once
      {{1, 0, 1}, {-1, false, true}, {1, 0, 1}},  // "all rows selected" names no row
      {{1, 1, 1}, {-1, false, false}, {1, 1, 1}},
      // Rows the menu does not have are never written.
      {{0, 0}, {2, false, true}, {0, 0}},
      {{1, 1}, {5, true, false}, {1, 1}},
      {{1, 1}, {-2, true, false}, {1, 1}},
  };
  for (const Case& c : cases) {
    Flags flags = c.before;
    ApplyCheckListChange(flags, c.change);
    EXPECT_EQ(flags, c.after) << "item " << c.change.item << " was " << c.change.wasSelected
                              << " is " << c.change.isSelected;
  }
}

TEST(ApplyCheckListRange, SetsOrClearsTheWholeRange) {
  // Both ends belong to the range: 1 to 3 sets three rows. The range -3 to 7 is cut to 0 to 2
  // before anything is written.
  struct Case {
    Flags before;
    int from, to;
    bool was, is;
    Flags after;
  } cases[] = {
      {{0, 0, 0, 0, 0}, 1, 3, false, true, {0, 1, 1, 1, 0}},  // a Shift-click
      {{1, 1, 1, 1, 1}, 0, 2, true, false, {0, 0, 0, 1, 1}},
      {{1, 0, 1, 0, 1}, 0, 4, false, false, {1, 0, 1, 0, 1}},
      {{0, 0, 0}, 2, 1, false, true, {0, 0, 0}},   // an empty range
      {{0, 0, 0}, -3, 7, false, true, {1, 1, 1}},  // cut to the menu's rows
  };
  for (const Case& c : cases) {
    Flags flags = c.before;
    ApplyCheckListRange(flags, c.from, c.to, c.was, c.is);
    EXPECT_EQ(flags, c.after) << c.from << ".." << c.to;
  }
}

TEST(ApplyRadioListChange, TheNewlySelectedRowIsTheOnlyChoice) {
  // A row that loses its selection changes nothing; otherwise the choice would be gone until the
  // next row reports. The new row clears the others itself, as row 0 in the first case shows. Item
  // -1 reported as selected leaves no choice and an index of -1.
  struct Case {
    Flags before;
    int selection;
    RowChange change;
    Flags after;
    int selectionAfter;
  } cases[] = {
      {{1, 0, 0}, 0, {2, false, true}, {0, 0, 1}, 2},
      {{0, 0, 1}, 2, {2, true, false}, {0, 0, 1}, 2},  // the deselection before it
      {{0, 1, 0}, 1, {1, true, true}, {0, 1, 0}, 1},
      {{0, 0, 0}, -1, {0, false, true}, {1, 0, 0}, 0},
      {{0, 1, 0}, 1, {-1, false, true}, {0, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    Flags flags = c.before;
    int selection = c.selection;
    ApplyRadioListChange(flags, selection, c.change);
    EXPECT_EQ(flags, c.after) << "item " << c.change.item;
    EXPECT_EQ(selection, c.selectionAfter) << "item " << c.change.item;
  }
}

}  // namespace
