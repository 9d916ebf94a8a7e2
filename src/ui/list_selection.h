#pragma once

#include <cstdint>
#include <vector>

// The long option lists keep the menu's selection flags in step with the
// list's own selection, from the list's change notifications.

// One row's (or, for item -1, every row's) selection before and after a change.
struct RowChange {
  int item = 0;
  bool wasSelected = false;
  bool isSelected = false;
};

// Check list, one row or all rows: a row that became selected is chosen, a row
// that lost its selection is not.
void ApplyCheckListChange(std::vector<int32_t>& selected, const RowChange& change);

// Check list, a range of rows (from..to) that changed together.
void ApplyCheckListRange(std::vector<int32_t>& selected, int from, int to, bool wasSelected,
                         bool isSelected);

// Radio list: the row that became selected is the choice; deselections are
// ignored, since a new selection always follows them.
void ApplyRadioListChange(std::vector<int32_t>& selected, int& selection, const RowChange& change);
