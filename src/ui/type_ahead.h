#pragma once

#include <cstdint>
#include <string>

#include "menu/menu_script.h"

// Type-ahead in the long option lists: the letters typed in quick succession
// build a prefix that is looked up in the menu's (sorted) option labels.

constexpr size_t TYPEAHEAD_MAX = 32;   // characters in the prefix at most
constexpr uint32_t TYPEAHEAD_GAP = 2;  // seconds: a longer pause drops the prefix

class TypeAhead {
 public:
  // The list's find request: the text typed so far (of which only its last
  // character counts; null or empty counts as a control character), at a time
  // in whole seconds. The row to go to, -1 for a menu without options.
  int Find(const Menu& menu, const char* typed, uint32_t nowSeconds);

  const std::string& Prefix() const { return m_strTypeAhead; }

 private:
  std::string m_strTypeAhead;
  uint32_t m_tLastKey = 0;  // read only while the prefix is not empty
};
