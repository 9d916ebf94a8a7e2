/*
 * Checks the replacement of %NAME% through a lookup passed by the caller, and the rule for handing
 * the result to a buffer of limited size.
 */
#include "platform/environment.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(ExpandVariables, KeepsWhatItCannotExpandAsWindowsDoes) {
  const std::map<std::string, std::string> variables = {
      {"TMP", "C:\\Temp"}, {"A", "1"}, {"EMPTY", ""}};
  // The return value alone tells whether a name is defined, so EMPTY expands to nothing while NONE
  // stays as written.
  const auto lookup = [&](const std::string& name, std::string& value) {
    const auto found = variables.find(name);
    if (found == variables.end()) return false;
    value = found->second;
    return true;
  };
  // In "%NONE%A%" the second sign closes NONE and cannot also open A; otherwise the result would
  // be "%NONE1".
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"%TMP%", "C:\\Temp"},
      {"%TMP%\\games", "C:\\Temp\\games"},
      {"x%A%y%A%z", "x1y1z"},
      {"%EMPTY%", ""},
      {"%NONE%", "%NONE%"},      // undefined: as written
      {"%NONE%A%", "%NONE%A%"},  // and expansion goes on after it
      {"%NONE%%A%", "%NONE%1"},
      {"100%", "100%"},  // no closing sign
      {"%A%50% off", "150% off"},
      {"%%", "%%"},  // the empty name is no variable
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandVariables(c.text, lookup), c.expected) << c.text;
}

TEST(ExpansionResult, CountsTheTerminatorAndFillsOnlyWhatFits) {
  std::string expanded = "old";
  // Seven characters and a terminator need 8. A size of 7 still returns 8 but leaves the old text
  // alone.
  EXPECT_EQ(ExpansionResult("C:\\Temp", 9, expanded), 8u);
  EXPECT_EQ(expanded, "C:\\Temp");
  expanded = "old";
  EXPECT_EQ(ExpansionResult("C:\\Temp", 8, expanded), 8u);
  EXPECT_EQ(expanded, "C:\\Temp");
  expanded = "old";
  EXPECT_EQ(ExpansionResult("C:\\Temp", 7, expanded), 8u);
  EXPECT_EQ(expanded, "old");
}

}  // namespace
