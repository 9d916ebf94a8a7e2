/*
 * Exercises the text handling behind a menu script: trimming blanks, reading significant lines,
 * folding labels to search keys and finding an option from typed text. One helper writes text to a
 * temporary file and drains it through the line reader until null; the other builds a Menu in
 * memory. The search tests rest on the folding tests, because typed text is compared with folded
 * labels, and their labels must already be in the order of those keys.
 */
#include "menu/menu_script.h"

#include <gtest/gtest.h>

#include <cstring>

#include "menu/script_file.h"
#include "support/temp_folder.h"

namespace {

// Bytes from 0x01 to 0x20 are cut at both ends. 0xE9 is negative where char is signed, so a signed
// comparison with the space would wrongly cut it.
TEST(TrimBlanks, CutsControlBytesAndSpacesButNotHighBytes) {
  struct Case {
    const char* input;
    const char* expected;
  } cases[] = {
      {"  word  ", "word"},
      {"\t\r\n x y \r\n", "x y"},
      {"\x01\x1F\x20", ""},
      {"", ""},
      {"\xE9\x61\xE9", "\xE9\x61\xE9"},
      {" \xE9 ", "\xE9"},
  };
  for (const Case& c : cases) {
    char buffer[64];
    // The trimmer gets a writable copy, not the literal; inputs must fit in 64 bytes with their
    // terminator.
    std::strcpy(buffer, c.input);
    EXPECT_STREQ(TrimBlanks(buffer), c.expected) << "input: [" << c.input << "]";
  }
}

std::vector<std::string> SignificantLines(const std::string& content) {
  TempFolder folder;
  const std::string path = folder.Write("lines.mnu", content);
  ScriptFile file;
  // A fatal ASSERT cannot stand in a function that returns a value, so a failed open is recorded
  // and the reading goes on.
  EXPECT_TRUE(file.Open(path));
  std::vector<std::string> lines;
  char buffer[SCRIPT_LINE_BUFFER];
  while (const char* line = ReadScriptLine(file, buffer)) lines.push_back(line);
  return lines;
}

TEST(ReadScriptLine, SkipsBlankAndCommentLinesButKeepsInnerSemicolons) {
  // Of seven lines three remain. A semicolon starts a comment only as the first byte after the
  // blanks, so "x;y" stays whole, and the last line counts without a line end.
  const auto lines = SignificantLines("first\n  ; a comment\n\t \t\n;\nx;y\r\n\r\n  last line  ");
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "x;y", "last line"}));
}

TEST(ReadScriptLine, DeliversLongLinesInPiecesOf1023Bytes) {
  // 2048 bytes arrive as 1023, 1023 and 2; the change of letter at each seam would show a lost or
  // repeated byte.
  const std::string longLine = std::string(1023, 'a') + std::string(1023, 'b') + "cc";
  for (const char* end : {"\n", "\r\n"}) {
    const auto lines = SignificantLines(longLine + end + "next\n");
    // Fatal, because the indexes below would run past a shorter list.
    ASSERT_EQ(lines.size(), 4u) << "line end " << std::strlen(end);
    EXPECT_EQ(lines[0], std::string(1023, 'a'));
    EXPECT_EQ(lines[1], std::string(1023, 'b'));
    EXPECT_EQ(lines[2], "cc");
    EXPECT_EQ(lines[3], "next");
  }
  // Exactly 1023 bytes: the line end arrives as a blank piece of its own.
  EXPECT_EQ(SignificantLines(std::string(1023, 'z') + "\r\nend"),
            (std::vector<std::string>{std::string(1023, 'z'), "end"}));
}

TEST(ReadScriptLine, GivesBackAnUnreadLineFirst) {
  TempFolder folder;
  ScriptFile file;
  ASSERT_TRUE(file.Open(folder.Write("a.mnu", "one\ntwo\n")));
  char buffer[SCRIPT_LINE_BUFFER];
  ASSERT_STREQ(ReadScriptLine(file, buffer), "one");
  file.Unread("one");
  EXPECT_STREQ(ReadScriptLine(file, buffer), "one");
  EXPECT_STREQ(ReadScriptLine(file, buffer), "two");
  EXPECT_EQ(ReadScriptLine(file, buffer), nullptr);
  // The end is lasting: asking again after null gives null again.
  EXPECT_EQ(ReadScriptLine(file, buffer), nullptr);
}

TEST(FoldSearchKey, FoldsLettersAccentsAndPunctuation) {
  // The hyphen and the apostrophe become spaces, but the comma becomes 0x1F, which sorts below a
  // space.
  std::string label = "Caf\xE9-Bar, L'\xE9t\xE9";
  FoldSearchKey(label);
  EXPECT_EQ(label, std::string("cafe bar\x1F l ete"));

  // Folding is one byte to one byte, so 0xC6 gives a single 'e'. It must be done once: 0x82 gives
  // a comma, and a second pass would turn that into 0x1F.
  struct Case {
    unsigned char byte;
    char key;
  } cases[] = {{'A', 'a'},  {'z', 'z'},  {'0', '0'},  {0x82, ','},  {0xC5, 'a'}, {0xE5, 'a'},
               {0xC6, 'e'}, {0xC7, 'c'}, {0xCB, 'e'}, {0xEF, 'i'},  {0xF1, 'n'}, {0xD8, 'o'},
               {0xF6, 'o'}, {0xFC, 'u'}, {0xDF, 's'}, {0xFF, 'y'},  {0x80, '@'}, {0xD7, '@'},
               {0xF7, '@'}, {0xD0, '@'}, {0xA9, '@'}, {0x7F, 0x7F}, {0x1F, 0x1F}};
  for (const Case& c : cases) {
    char text[2] = {static_cast<char>(c.byte), 0};
    FoldSearchKey(text);
    EXPECT_EQ(text[0], c.key) << "byte 0x" << std::hex << int(c.byte);
  }
}

// Labels are stored in the order given, without sorting, and the count is set apart from the
// array, so both must be kept in step.
Menu MenuWithLabels(const std::vector<std::string>& labels) {
  Menu menu;
  menu.options.emplace(labels.size());
  for (size_t i = 0; i < labels.size(); ++i) (*menu.options)[i].label = labels[i];
  menu.optionCount = static_cast<int32_t>(labels.size());
  return menu;
}

TEST(FindOptionByPrefix, FindsTheExactKeyOrTheInsertionPoint) {
  // "b" would be inserted at 1, before "beta", and "alphabet" also at 1, after "alpha". "zz"
  // belongs past the end and is held to the last index, 2.
  const Menu menu = MenuWithLabels({"alpha", "beta", "gamma"});
  struct Case {
    const char* typed;
    int expected;
  } cases[] = {{"BETA", 1}, {"b", 1}, {"ga", 2}, {"zz", 2}, {"a", 0}, {"", -1}, {"alphabet", 1}};
  for (const Case& c : cases) EXPECT_EQ(FindOptionByPrefix(menu, c.typed), c.expected) << c.typed;
}

TEST(FindOptionByPrefix, ComparesTheTypedTextWithFoldedLabels) {
  // Sorted by search key: "eclair", "ecole", "uber".
  const Menu menu =
      MenuWithLabels({"\xC9"
                      "clair",
                      "\xC9"
                      "cole",
                      "\xDC"
                      "ber"});
  EXPECT_EQ(FindOptionByPrefix(menu, "ECOLE"), 1);
  EXPECT_EQ(FindOptionByPrefix(menu, "ecl"), 0);
  EXPECT_EQ(FindOptionByPrefix(menu, "u"), 2);
  // The typed text itself is not folded: an accented letter sorts after ASCII.
  EXPECT_EQ(FindOptionByPrefix(menu, "\xC9"), 2);
}

TEST(FindOptionByPrefix, AnswersMinusOneForAMenuWithoutOptions) {
  Menu headerOnly;
  headerOnly.optionCount = 5;  // declared, but no option array
  EXPECT_EQ(FindOptionByPrefix(headerOnly, "a"), -1);
  // Here the array exists but is empty, the other way to have no options.
  EXPECT_EQ(FindOptionByPrefix(MenuWithLabels({}), "a"), -1);
}

}  // namespace
