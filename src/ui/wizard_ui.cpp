/*
 * Names the page kinds and gives bounds-checked access to a menu's selection flags. A menu carries
 * an option count beside two lists that may be absent or differ in length, so counts are cut to
 * the shortest and indices are tested against the flag list.
 */
#include "ui/wizard_ui.h"

#include <algorithm>

const char* PageKindName(PageKind kind) {
  switch (kind) {
    case PageKind::kPlatform:
      return "platform";
    case PageKind::kLanguage:
      return "language";
    case PageKind::kCheckMenu:
      return "check-menu";
    case PageKind::kRadioMenu:
      return "radio-menu";
    case PageKind::kCheckList:
      return "check-list";
    case PageKind::kRadioList:
      return "radio-list";
    case PageKind::kSummary:
      return "summary";
    case PageKind::kAgreement:
      return "agreement";
    case PageKind::kText:
      return "text";
    case PageKind::kRegistration:
      return "registration";
  }
  return "text";
}

// A count of 15 with 14 options stored and room for 12 gives 12; a negative count gives 0.
int ShownOptionCount(const Menu& menu, int capacity) {
  if (!menu.options) return 0;
  const int stored = static_cast<int>(menu.options->size());
  return std::max(0, std::min({menu.optionCount, stored, capacity}));
}

int ChoosableCount(const Menu& menu) {
  if (!menu.options || !menu.selected) return 0;
  return std::max(0, std::min({menu.optionCount, static_cast<int>(menu.options->size()),
                               static_cast<int>(menu.selected->size())}));
}

int32_t FlagOf(const Menu& menu, int i) {
  return menu.selected && i >= 0 && i < static_cast<int>(menu.selected->size())
             ? (*menu.selected)[static_cast<size_t>(i)]
             : 0;
}

void SetFlag(Menu& menu, int i, int32_t value) {
  if (menu.selected && i >= 0 && i < static_cast<int>(menu.selected->size()))
    (*menu.selected)[static_cast<size_t>(i)] = value;
}

// Only the value 1 counts as flagged, and the search covers the whole flag list, also past
// optionCount.
bool AnyFlagged(const Menu& menu) {
  return menu.selected &&
         std::find(menu.selected->begin(), menu.selected->end(), 1) != menu.selected->end();
}
