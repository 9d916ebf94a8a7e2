#include "ui/type_ahead.h"

#include <cstring>

int TypeAhead::Find(const Menu& menu, const char* typed, uint32_t nowSeconds) {
  // Unsigned, so that a clock going round zero still gives the seconds between.
  const uint32_t elapsed = nowSeconds - m_tLastKey;
  const size_t length = typed ? std::strlen(typed) : 0;
  const unsigned char c = length ? static_cast<unsigned char>(typed[length - 1]) : 0;

  // Keys that no label is sorted by start over at the top of the list.
  if (c <= ' ' || c >= 0x80 || c == '+' || c == '?') {
    m_strTypeAhead.clear();
    return 0;
  }
  const bool stale = elapsed > TYPEAHEAD_GAP;
  if (c == '-' && (m_strTypeAhead.empty() || stale)) {
    m_strTypeAhead.clear();
    return 0;
  }
  if (stale) m_strTypeAhead.clear();
  if (m_strTypeAhead.size() >= TYPEAHEAD_MAX) return 0;

  int row = 0;
  // A hyphen inside a prefix keeps it alive for the next letter (labels fold
  // their hyphens to spaces, so it would find nothing itself).
  if (c != '-') {
    m_strTypeAhead += static_cast<char>(c);
    row = FindOptionByPrefix(menu, m_strTypeAhead.c_str());
  }
  m_tLastKey = nowSeconds;
  return row;
}
