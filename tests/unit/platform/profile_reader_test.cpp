/*
 * Checks INI lookups against the answers Windows gives, for strings and for integers. Most tests
 * parse text in memory into a ProfileText and pass its address to the lookup, where null stands
 * for having no file. The last test asks the shared ProfileFiles object, which takes a path with
 * every question and reads from disk.
 */
#include "platform/profile_reader.h"

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "support/temp_folder.h"

namespace {

struct StringCase {
  const char* what;
  // A std::string, because some contents hold zero bytes.
  std::string file;
  const char* section;
  const char* key;
  const char* defaultValue;
  // Counts the terminator: 3 leaves room for "va", 256 for 255 characters, and 0 gives an empty
  // string.
  size_t bufferSize;
  std::string expected;
};

TEST(ProfileString, AnswersAsWindowsDoes) {
  // The first match decides even when it is of no use: a bare "k" hides the later "k=late" and
  // gives the default, and a second [S] is not searched for a key the first [s] lacks. Contents
  // with zero bytes need their length, 12 or 16, since a string built from the literal alone would
  // stop at the first zero.
  const StringCase cases[] = {
      {"plain", "[s]\nk=v\n", "s", "k", "", 256, "v"},
      {"spaces trimmed", "[s]\n  k \t=  v w  \n", "s", "k", "", 256, "v w"},
      {"names in any case", "[Lang0]\nTEXT0=v\n", "LANG0", "text0", "", 256, "v"},
      {"spaced section", "[ My Section ]\nk=v\n", "My Section", "k", "", 256, "v"},
      {"trimmed question", "[s]\nk=v\n", " s ", " k ", "", 256, "v"},
      {"quotes removed", "[s]\nk=\"v w\"\n", "s", "k", "", 256, "v w"},
      {"single quotes removed", "[s]\nk='v'\n", "s", "k", "", 256, "v"},
      {"unmatched quote stays", "[s]\nk=\"v\n", "s", "k", "", 256, "\"v"},
      {"mixed quotes stay", "[s]\nk=\"v'\n", "s", "k", "", 256, "\"v'"},
      {"first key wins", "[s]\nk=1\nK=2\n", "s", "k", "", 256, "1"},
      {"first section wins", "[s]\na=1\n[S]\na=2\nb=3\n", "s", "b", "none", 256, "none"},
      {"broken header joins the section before", "[s]\n[broken\nk=v\n", "s", "k", "", 256, "v"},
      {"text after the bracket", "[s] x\nk=v\n", "s", "k", "", 256, "v"},
      {"equals in value", "[s]\nk=b=c\n", "s", "k", "", 256, "b=c"},
      {"empty value is no default", "[s]\nk=\n", "s", "k", "dflt", 256, ""},
      {"bare line has no value", "[s]\nk\nk=late\n", "s", "k", "dflt", 256, "dflt"},
      {"semicolon stays", "[s]\nk=v ; note\n", "s", "k", "", 256, "v ; note"},
      {"commented key is its own name", "[s]\n;k=v\n", "s", "k", "none", 256, "none"},
      {"keys before any section", "k=v\n[s]\n", "", "k", "", 256, "v"},
      {"missing key", "[s]\n", "s", "k", "dflt", 256, "dflt"},
      {"missing section", "[t]\nk=v\n", "s", "k", "dflt", 256, "dflt"},
      {"default loses trailing spaces", "", "s", "k", "dflt   ", 256, "dflt"},
      {"CR LF", "[s]\r\nk=v\r\n", "s", "k", "", 256, "v"},
      {"CR only", "[s]\rk=v\r", "s", "k", "", 256, "v"},
      {"no final line end", "[s]\nk=v", "s", "k", "", 256, "v"},
      {"cut to the buffer", "[s]\nk=" + std::string(300, 'x') + "\n", "s", "k", "", 256,
       std::string(255, 'x')},
      {"tiny buffer", "[s]\nk=value\n", "s", "k", "", 3, "va"},
      {"no buffer", "[s]\nk=value\n", "s", "k", "", 0, ""},
      {"zero byte ends the value", std::string("[s]\nk=ab\0cd\n", 12), "s", "k", "", 256, "ab"},
      {"Ctrl-Z is a blank", "[s]\nk=v\x1A\n", "s", "k", "", 256, "v"},
      {"UTF-8 mark", "\xEF\xBB\xBF[s]\nk=caf\xC3\xA9\n", "s", "k", "", 256, "caf\xE9"},
      {"UTF-16 mark", std::string("\xFF\xFE[\0s\0]\0\n\0k\0=\0\xE9\0", 16), "s", "k", "", 256,
       "\xE9"},
  };
  for (const StringCase& c : cases) {
    const ProfileText file(c.file);
    EXPECT_EQ(ProfileString(&file, c.section, c.key, c.defaultValue, c.bufferSize), c.expected)
        << c.what;
  }
}

TEST(ProfileString, WithoutAFileGivesTheDefault) {
  EXPECT_EQ(ProfileString(nullptr, "s", "k", "dflt  ", 256), "dflt");
  // The default is cut like a value: a size of 5 holds four characters and the terminator.
  EXPECT_EQ(ProfileString(nullptr, "s", "k", "long default", 5), "long");
  // A null default counts as an empty string.
  EXPECT_EQ(ProfileString(nullptr, "s", "k", nullptr, 256), "");
}

TEST(ProfileInt, ReadsNumbersAsWindowsDoes) {
  // Reading stops at the first byte that is no digit, and text without a number gives 0, not the
  // default. Only a small x marks hexadecimal, so "0X1A" stops after its 0, and "010" is decimal.
  // Large values wrap at 32 bits: 4294967295 becomes -1 and 4294967296 becomes 0.
  struct Case {
    const char* value;
    int32_t expected;
  } cases[] = {
      {"42", 42},   {"42abc", 42},      {"-17", -17},      {"+5", 5},    {"0x1A", 26},
      {"0X1A", 0},  {"010", 10},        {"0b101", 5},      {"0o17", 15}, {"abc", 0},
      {"\"7\"", 7}, {"4294967295", -1}, {"4294967296", 0}, {"- 3", 0},   {"300", 300},
  };
  for (const Case& c : cases) {
    const ProfileText file(std::string("[n]\nk=") + c.value + "\n");
    // No expected value is -9, so a default returned by mistake would show.
    EXPECT_EQ(ProfileInt(&file, "n", "k", -9), c.expected) << c.value;
  }
  const ProfileText file("[n]\nempty=\n");
  // An empty value gives the default here, whereas ProfileString returns it as an empty string.
  EXPECT_EQ(ProfileInt(&file, "n", "empty", -9), -9);
  EXPECT_EQ(ProfileInt(&file, "n", "missing", 12), 12);
  EXPECT_EQ(ProfileInt(nullptr, "n", "k", 3), 3);
}

// The seam of this build reads real files: ours natively, the system's on Windows.
TEST(ProfileFiles, ReadFilesOnDisk) {
  TempFolder folder;
  const std::string path =
      folder.Write("rscinfo.ini", "[Language]\r\ndefaultlanguage=3\r\n[lang3]\r\ntext0=Hi\r\n");
  ProfileFiles& profile = TheProfileFiles();
  EXPECT_EQ(profile.ReadInt(path, "Language", "defaultlanguage", 0), 3);
  EXPECT_EQ(profile.ReadString(path, "lang3", "text0", "", 256), "Hi");
  EXPECT_EQ(profile.ReadString(path, "lang3", "text1", "none", 256), "none");
  // A missing file is no error; it answers like a missing key, with the caller's default.
  EXPECT_EQ(profile.ReadInt(folder.Join("missing.ini"), "Language", "defaultlanguage", 7), 7);
  EXPECT_EQ(profile.ReadString(folder.Join("missing.ini"), "lang3", "text0", "", 256), "");
}

}  // namespace
