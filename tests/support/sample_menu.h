#pragma once

#include <string>
#include <vector>

#include "menu/menu_script.h"

// A menu as the reader builds it in full: one option with each label, the
// given options chosen.
inline Menu SampleMenu(int32_t style, const std::vector<std::string>& labels,
                       const std::vector<int>& chosen = {}) {
  Menu menu;
  menu.style = style;
  menu.options.emplace();
  for (const std::string& label : labels) {
    MenuOption option;
    option.label = label;
    menu.options->push_back(option);
  }
  menu.optionCount = static_cast<int32_t>(labels.size());
  menu.selected.emplace(labels.size(), 0);
  for (int i : chosen) (*menu.selected)[static_cast<size_t>(i)] = 1;
  return menu;
}
