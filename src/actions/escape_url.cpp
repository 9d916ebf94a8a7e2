#include "actions/escape_url.h"

#include <cstring>

namespace {

// The apostrophe asks for escaping but is never replaced; the backslash is
// replaced but does not ask for it.
const char kTriggers[] = "' <>\"#+{}|^~[]`";
// In the order they are replaced.
const char kEscaped[] = " <>\"#+{}|\\^~[]`";

// What CString::Trim cuts: the C locale's white space.
bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

bool HasUrlTrigger(const std::string& text) {
  return text.find_first_of(kTriggers) != std::string::npos;
}

void EscapeUrl(std::string& text) {
  std::string::size_type begin = 0;
  while (begin < text.size() && IsWhiteSpace(text[begin])) ++begin;
  std::string::size_type end = text.size();
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  text = text.substr(begin, end - begin);
  if (text.empty()) return;

  for (const char* c = kEscaped; *c; ++c) {
    std::string replacement = "/";
    if (*c != '\\') {
      // By hand: the library's formatted printing would be the only user of
      // its number formatting in the shipped program, some 20 KB.
      static const char kHex[] = "0123456789ABCDEF";
      const unsigned char byte = static_cast<unsigned char>(*c);
      replacement = {'%', kHex[byte >> 4], kHex[byte & 0x0F]};
    }
    // No replacement holds a character of the set, so the search always moves on.
    for (std::string::size_type p = text.find(*c); p != std::string::npos;
         p = text.find(*c, p + replacement.size())) {
      text.replace(p, 1, replacement);
    }
  }
}
