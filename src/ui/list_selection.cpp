/*
 * Translates selection changes reported by a list into the menu's flags, 1 for chosen and 0 for
 * not. The check list functions treat rows independently, while the radio function also moves the
 * single selection index.
 */
#include "ui/list_selection.h"

#include <algorithm>

namespace {

// The list only names its own rows, but a flag outside the menu is never written.
void SetFlag(std::vector<int32_t>& selected, int item, int32_t value) {
  if (item >= 0 && item < static_cast<int>(selected.size())) selected[item] = value;
}

}  // namespace

void ApplyCheckListChange(std::vector<int32_t>& selected, const RowChange& change) {
  if (change.isSelected) {
    SetFlag(selected, change.item, 1);
  } else if (change.wasSelected) {
    if (change.item == -1) {
      std::fill(selected.begin(), selected.end(), 0);
    } else {
      SetFlag(selected, change.item, 0);
    }
  }
}

void ApplyCheckListRange(std::vector<int32_t>& selected, int from, int to, bool wasSelected,
                         bool isSelected) {
  if (!isSelected && !wasSelected) return;
  const int32_t value = isSelected ? 1 : 0;
  // Both ends are included and clipped to the menu: with 4 flags, a range of 2 to 4 writes 2 and
  // 3.
  for (int item = std::max(from, 0); item <= to && item < static_cast<int>(selected.size());
       ++item) {
    selected[item] = value;
  }
}

void ApplyRadioListChange(std::vector<int32_t>& selected, int& selection, const RowChange& change) {
  if (!change.isSelected) return;
  // Clearing before setting leaves a reselected row at 1.
  if (selection >= 0) SetFlag(selected, selection, 0);
  selection = change.item;
  if (change.item >= 0) SetFlag(selected, change.item, 1);
}
