/*
 * Feeds tables of plain inputs to the URL helpers and the DLL version query and compares the exact
 * results. The URL cases call the functions directly. The version cases first put a recording
 * shell behind the Shell seam, so the answer of the query is chosen by the table.
 */
#include "actions/escape_url.h"

#include <gtest/gtest.h>

#include "actions/dll_version.h"
#include "support/doubles.h"

namespace {

TEST(HasUrlTrigger, IsTheFifteenCharactersAndNothingElse) {
  // The character stands inside a word because blanks at the ends would be trimmed by EscapeUrl,
  // while here its mere presence must count.
  for (char c : std::string("' <>\"#+{}|^~[]`")) {
    EXPECT_TRUE(HasUrlTrigger(std::string("page") + c + "x")) << "character [" << c << "]";
  }
  // Backslash and percent are no triggers, though EscapeUrl still turns a backslash into a slash;
  // a percent sign stays as it is.
  for (const char* text : {"", "C:\\docs\\a.htm", "http://www.example.com/index.htm?a=1&b=2",
                           "100%", "a;b,c!d(e)f*g$h@i=j", "\t", "\xE9t\xE9"}) {
    EXPECT_FALSE(HasUrlTrigger(text)) << "text [" << text << "]";
  }
}

// The apostrophe is a trigger for HasUrlTrigger but EscapeUrl leaves it alone, so "it's" comes
// back unchanged. Trimming takes tabs and line ends at the edges only: "a\tb" keeps its tab.
TEST(EscapeUrl, TrimsThenReplacesEveryCharacterOfTheSet) {
  struct Case {
    std::string input;
    std::string expected;
  } cases[] = {
      {"a b\\c", "a%20b/c"},
      {"  x  ", "x"},
      {"", ""},
      {" \t\r\n\v\f ", ""},
      {"\tpage.htm\r\n", "page.htm"},
      {"<>\"#+{}|^~[]`", "%3C%3E%22%23%2B%7B%7D%7C%5E%7E%5B%5D%60"},
      {"\\\\server\\share\\a.htm", "//server/share/a.htm"},
      {"it's", "it's"},
      {"100%", "100%"},
      {"a  b", "a%20%20b"},
      {"++++", "%2B%2B%2B%2B"},
      {"a\tb", "a\tb"},
      {"\xE9t\xE9 d'\xE9t\xE9", "\xE9t\xE9%20d'\xE9t\xE9"},
      {"http://www.example.com/my page.htm#part 2",
       "http://www.example.com/my%20page.htm%23part%202"},
      {"C:\\my docs\\a+b.htm", "C:/my%20docs/a%2Bb.htm"},
  };
  for (const Case& c : cases) {
    std::string text = c.input;
    EscapeUrl(text);
    EXPECT_EQ(text, c.expected) << "input [" << c.input << "]";
  }
}

TEST(GetDllVersion, PutsMajorAboveMinorOrGivesZero) {
  struct Case {
    DllVersionQuery answer;
    DllVersionInfo info;
    // Major goes into the high 16 bits and minor into the low 16: 4 and 72 give 0x40048. Only the
    // low half of each counts, so 0x10005 and 0xFFFF0003 give 0x50003.
    uint32_t expected;
  } cases[] = {
      {DllVersionQuery::kNoLibrary, {}, 0},
      {DllVersionQuery::kNoExport, {}, 0},
      {DllVersionQuery::kFailed, {6, 0, 2800, 1}, 0},
      {DllVersionQuery::kOk, {4, 72, 3110, 1}, 0x40048},
      {DllVersionQuery::kOk, {5, 0, 2014, 1}, 0x50000},
      {DllVersionQuery::kOk, {6, 0, 2800, 1}, 0x60000},
      {DllVersionQuery::kOk, {0x10005, 0xFFFF0003, 0, 0}, 0x50003},
  };
  for (const Case& c : cases) {
    RecordingShell shell;
    shell.versionAnswer = c.answer;
    shell.version = c.info;
    ScopedSeam<Shell> seam(shell);
    EXPECT_EQ(GetDllVersion("shlwapi.dll"), c.expected) << "major " << c.info.major;
    EXPECT_EQ(shell.versionQueries, std::vector<std::string>{"shlwapi.dll"});
  }
}

}  // namespace
