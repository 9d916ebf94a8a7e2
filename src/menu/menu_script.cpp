/*
 * Turns raw script bytes into significant lines and finds options by typed text. ReadScriptLine
 * serves a line given back to the ScriptFile first, then pulls lines from it until one survives
 * trimming and the comment test. FoldSearchKey and FindOptionByPrefix share one lookup table, so
 * labels sorted by folded key are searched in that same order.
 */
#include "menu/menu_script.h"

#include <cstring>

#include "menu/script_file.h"
#include "platform/text.h"

void FreeMenuScript(std::unique_ptr<MenuScript>& script) { script.reset(); }

namespace {
inline bool IsBlank(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  // Zero is not a blank, so loops that skip blanks stop at the terminator.
  return byte >= 0x01 && byte <= 0x20;
}
}  // namespace

char* TrimBlanks(char* text) {
  while (IsBlank(*text)) ++text;
  // end stays just past the last non-blank byte, so inner blanks survive: "  a b " becomes "a b",
  // and an all-blank text becomes empty.
  char* end = text;
  for (char* p = text; *p; ++p) {
    if (!IsBlank(*p)) end = p + 1;
  }
  *end = 0;
  return text;
}

char* ReadScriptLine(ScriptFile& file, char* buffer) {
  size_t length;
  return ReadScriptLine(file, buffer, length);
}

char* ReadScriptLine(ScriptFile& file, char* buffer, size_t& length) {
  // A line given back was already trimmed and tested, so it skips both steps here.
  if (file.TakeUnread(buffer, SCRIPT_LINE_BUFFER)) {
    length = std::strlen(buffer);
    return buffer;
  }
  while (char* raw = file.NextLine(buffer, SCRIPT_LINE_BUFFER)) {
    // As TrimBlanks, but from both ends, so that the middle of a line is not
    // looked at byte by byte. A zero byte inside a line ends its text.
    char* line = raw;
    char* end = raw + std::strlen(raw);
    while (line < end && IsBlank(*line)) ++line;
    while (end > line && IsBlank(end[-1])) --end;
    *end = 0;
    if (*line != 0 && *line != ';') {
      length = static_cast<size_t>(end - line);
      return line;
    }
  }
  return nullptr;
}

namespace {
// The search key of every byte, built once from the folding rules.
struct SearchKeyTable {
  unsigned char key[256];
  SearchKeyTable() {
    for (int c = 0; c < 256; ++c) key[c] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c) key[c] = static_cast<unsigned char>(c + 32);
    // No byte other than zero gets key zero, so folding keeps a text's length.
    key[0x27] = ' ';
    key[0x2D] = ' ';
    key[0x2C] = 0x1F;
    // Sets the default for the upper half; the calls below overwrite single ranges and so must
    // come after it.
    for (int c = 0x80; c <= 0xFF; ++c) key[c] = '@';
    key[0x82] = ',';
    auto set = [this](int from, int to, char letter) {
      for (int c = from; c <= to; ++c) key[c] = static_cast<unsigned char>(letter);
    };
    set(0xC0, 0xC5, 'a');
    set(0xE0, 0xE5, 'a');
    set(0xC6, 0xC6, 'e');
    set(0xE6, 0xE6, 'e');
    set(0xC7, 0xC7, 'c');
    set(0xE7, 0xE7, 'c');
    set(0xC8, 0xCB, 'e');
    set(0xE8, 0xEB, 'e');
    set(0xCC, 0xCF, 'i');
    set(0xEC, 0xEF, 'i');
    set(0xD1, 0xD1, 'n');
    set(0xF1, 0xF1, 'n');
    set(0xD2, 0xD6, 'o');
    set(0xD8, 0xD8, 'o');
    set(0xF2, 0xF6, 'o');
    set(0xF8, 0xF8, 'o');
    set(0xD9, 0xDC, 'u');
    set(0xF9, 0xFC, 'u');
    set(0xDF, 0xDF, 's');
    set(0xFF, 0xFF, 'y');
  }
};

const SearchKeyTable& Keys() {
  static const SearchKeyTable table;
  return table;
}
}  // namespace

void FoldSearchKey(char* text) {
  const SearchKeyTable& table = Keys();
  for (; *text; ++text) *text = static_cast<char>(table.key[static_cast<unsigned char>(*text)]);
}

void FoldSearchKey(std::string& text) {
  const SearchKeyTable& table = Keys();
  for (char& c : text) c = static_cast<char>(table.key[static_cast<unsigned char>(c)]);
}

int FindOptionByPrefix(const Menu& menu, const char* typedText) {
  if (!typedText || !*typedText) return -1;
  if (!menu.options || menu.optionCount <= 0) return -1;
  const std::vector<MenuOption>& options = *menu.options;
  int count = menu.optionCount;
  // Keeps the search inside the vector even if optionCount is larger.
  if (count > static_cast<int>(options.size())) count = static_cast<int>(options.size());
  int lo = 0;
  int hi = count;
  std::string key;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    key = options[mid].label.value_or(std::string());
    FoldSearchKey(key);
    // Only the label is folded; typedText is compared as it stands. With alpha, beta, gamma and
    // "b", beta is greater, alpha is smaller, and lo ends at 1, beta.
    const int order = CompareNoCase(key.c_str(), typedText);
    if (order == 0) return mid;
    if (order > 0) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  // Past the last label, as with "z", lo equals count and the last option is returned.
  return lo >= count ? count - 1 : lo;
}
