#include "platform/file_system.h"
#include "platform/text.h"

namespace {
bool Match(const char* name, const char* pattern) {
  // Iterative glob with one backtrack point: linear enough for file names.
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name) {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?' || (*pattern && FoldAscii(*pattern) == FoldAscii(*name))) {
      ++pattern;
      ++name;
    } else if (starPattern) {
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  // Once the name is used up, dots and stars left in the pattern match its end,
  // as Windows' search takes them: "*.*" and "readme.*" find "readme", and a
  // trailing dot is no part of a name.
  while (*pattern == '*' || *pattern == '.') ++pattern;
  return *pattern == 0;
}
}  // namespace

bool MatchesWildcard(const std::string& name, const std::string& pattern) {
  return Match(name.c_str(), pattern.c_str());
}
