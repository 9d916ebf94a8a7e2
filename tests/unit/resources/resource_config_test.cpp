/*
 * Checks ResourceConfig against real files. The fixture makes a temporary program folder, and the
 * tests put an rscinfo.ini, bitmaps, text files and menu scripts into it. They then call Load,
 * which needs the skin bitmaps before it reads the default language, or a single step such as
 * SelectLanguage or FindMenuFolders. Results are read through the getters and the public members.
 * The last two tests use a configuration that was given no folder.
 */
#include "resources/resource_config.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/bmp_bytes.h"
#include "support/temp_folder.h"

namespace {

// A distribution folder of the test's own, handed to the configuration as the
// program's folder: every path of the configuration starts there.
class Distribution : public ::testing::Test {
 protected:
  void WriteIni(const std::string& content) { folder_.Write("rsc\\rscinfo.ini", content); }
  // Load fails when a skin bitmap cannot be read, so the tests that expect it to succeed call this
  // first.
  void WriteAllBitmaps() {
    for (const char* name : g_skinBitmapFiles)
      folder_.Write(std::string("rsc\\") + name, PlainBmp(4, 3));
  }

  // The members are initialised in this order: the folder must exist before its path is taken, and
  // the path before the configuration receives it.
  TempFolder folder_;
  const std::string exeFolder_ = folder_.Path() + "\\";
  ResourceConfig config_{exeFolder_};
};

TEST_F(Distribution, LoadReadsTheDefaultLanguageAndItsTexts) {
  WriteAllBitmaps();
  folder_.Write("rsc\\licence.txt", "You agree.\r\nReally.\n");
  // A doubled backslash in these literals is a single one in the file. There, backslash and n, in
  // either case, stand for a line feed; a backslash before another letter, or at the end of the
  // text, stays as it is.
  WriteIni(
      "[Language]\ndefaultlanguage=2\n"
      "[lang0]\ntext0=English\n"
      "[lang2]\ntext0=Setup\\nDemo Suite\ntext1=ends in a backslash\\\ntext2=\\N\\n\\x\n"
      "file0=licence.txt\n");
  ASSERT_TRUE(config_.Load());
  EXPECT_EQ(config_.m_nLanguage, 2);
  // The three texts come from lang2 alone; text0 of lang0 is not mixed in.
  ASSERT_EQ(config_.m_texts.size(), 3u);
  EXPECT_STREQ(config_.GetText(0), "Setup\nDemo Suite");
  EXPECT_STREQ(config_.GetText(1), "ends in a backslash\\");
  EXPECT_STREQ(config_.GetText(2), "\n\n\\x");
  EXPECT_EQ(config_.GetText(3), nullptr);
  EXPECT_EQ(config_.GetText(-1), nullptr);
  EXPECT_STREQ(config_.GetFileText(0), "You agree.\r\nReally.\r\n");
  EXPECT_EQ(config_.GetFileText(1), nullptr);
}

TEST_F(Distribution, AGapEndsTheTextsAndAMissingFileGivesAnEmptyFileText) {
  // The empty text3 ends the list just as a missing key would, so text4 and text5 are not read. In
  // the same way the missing file2 keeps file3 out, although its file exists.
  WriteIni(
      "[lang0]\ntext0=a\ntext1=b\ntext2=c\ntext3=\ntext4=e\ntext5=f\n"
      "file0=missing.txt\nfile1=there.txt\nfile3=after the gap.txt\n");
  folder_.Write("rsc\\there.txt", "x");
  folder_.Write("rsc\\after the gap.txt", "y");
  config_.SelectLanguage(0);
  EXPECT_EQ(config_.m_texts, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(config_.GetText(4), nullptr);
  // A file that is named but missing keeps its place as an empty text, so the texts after it do
  // not move to another index.
  EXPECT_EQ(config_.m_fileTexts, (std::vector<std::string>{"", "x\r\n"}));
}

TEST_F(Distribution, SelectLanguageTakesOnlyTheTwelveLanguageNumbers) {
  // The sections for 12 and -1 do exist, so these numbers are turned down for their value and not
  // for want of texts.
  WriteIni(
      "[lang0]\ntext0=zero\n[lang11]\ntext0=eleven\n[lang12]\ntext0=twelve\n[lang-1]\ntext0="
      "minus\n");
  config_.SelectLanguage(11);
  EXPECT_EQ(config_.m_nLanguage, 11);
  EXPECT_STREQ(config_.GetText(0), "eleven");
  // An ignored number leaves both the language and its texts as they were.
  for (int ignored : {12, -1, 100}) {
    config_.SelectLanguage(ignored);
    EXPECT_EQ(config_.m_nLanguage, 11) << ignored;
    EXPECT_STREQ(config_.GetText(0), "eleven") << ignored;
  }
  config_.SelectLanguage(0);
  EXPECT_STREQ(config_.GetText(0), "zero");
}

// Unlike SelectLanguage, Load keeps the number it found: m_nLanguage becomes 12, no texts are
// read, and lang0 does not step in. Load still succeeds.
TEST_F(Distribution, ADefaultLanguageOutsideTheNumbersLeavesTheTextsEmpty) {
  WriteAllBitmaps();
  WriteIni("[Language]\ndefaultlanguage=12\n[lang12]\ntext0=twelve\n[lang0]\ntext0=zero\n");
  ASSERT_TRUE(config_.Load());
  EXPECT_EQ(config_.m_nLanguage, 12);
  EXPECT_TRUE(config_.m_texts.empty());
}

TEST_F(Distribution, WithoutRscinfoThereAreNoTextsAndTheColoursAreBlack) {
  WriteAllBitmaps();
  ASSERT_TRUE(config_.Load());
  EXPECT_EQ(config_.m_nLanguage, 0);
  EXPECT_EQ(config_.GetText(0), nullptr);
  EXPECT_EQ(config_.GetFileText(0), nullptr);
  EXPECT_EQ(config_.GetSplashColour(), 0u);
  EXPECT_EQ(config_.GetCaptionColour(), 0u);
}

TEST_F(Distribution, ColoursTakeTheLowEightBitsOfEachKey) {
  // 300 is 256 + 44 and leaves 44; -1 has all bits set and leaves 255; 0x1FF, read as a
  // hexadecimal number, is 511 and leaves 255.
  WriteIni(
      "[Colours]\nsplashR=255\nsplashG=128\nsplashB=1\n"
      "captionR=300\ncaptionG=-1\ncaptionB=0x1FF\n");
  // The colours can be asked for without a call of Load.
  EXPECT_EQ(config_.GetSplashColour(), MakeColour(255, 128, 1));
  const Colour caption = config_.GetCaptionColour();
  EXPECT_EQ(RedOf(caption), 44u);
  EXPECT_EQ(GreenOf(caption), 255u);
  EXPECT_EQ(BlueOf(caption), 255u);
}

TEST_F(Distribution, AFailingSkinBitmapFailsLoadBeforeAnyTextIsRead) {
  WriteAllBitmaps();
  // Overwrites the good file of the same name that WriteAllBitmaps has just written.
  folder_.Write("rsc\\dbg.bmp", "not a bitmap");
  WriteIni("[lang0]\ntext0=zero\n");
  EXPECT_FALSE(config_.Load());
  EXPECT_TRUE(config_.m_texts.empty());
}

TEST_F(Distribution, AProfileOfBinaryGarbageGivesDefaults) {
  WriteAllBitmaps();
  std::string garbage;
  // 251 is prime and does not divide 7919, so each value from 0 to 250 occurs, NUL and line ends
  // among them. The bytes are the same in every run.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) % 251);
  WriteIni(garbage);
  ASSERT_TRUE(config_.Load());
  EXPECT_EQ(config_.m_nLanguage, 0);
  EXPECT_TRUE(config_.m_texts.empty());
  EXPECT_EQ(config_.GetSplashColour(), 0u);
}

TEST_F(Distribution, TheViewerLivesInTheResourceFolder) {
  std::string path = "unchanged";
  config_.GetViewerPath(path);
  EXPECT_EQ(path, folder_.Join("rsc\\pagelook.exe"));
}

TEST_F(Distribution, LoadTextFileEndsEveryLineWithCrLf) {
  // In the Ctrl-Z case the hexadecimal escape ends only because the next letter, i, is no
  // hexadecimal digit; a word starting with a to f would be drawn into it.
  struct Case {
    const char* what;
    std::string content;
    std::string expected;
  } cases[] = {
      {"LF", "one\ntwo\n", "one\r\ntwo\r\n"},
      {"CR LF", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
      {"no final line end", "one\ntwo", "one\r\ntwo\r\n"},
      {"empty lines", "\n\nx\n", "\r\n\r\nx\r\n"},
      {"empty file", "", ""},
      {"lone CR stays", "a\rb\n", "a\rb\r\n"},
      {"Ctrl-Z ends the text", "one\ntwo\x1Aignored\n", "one\r\ntwo\r\n"},
      {"long line", std::string(5000, 'x') + "\n", std::string(5000, 'x') + "\r\n"},
  };
  for (const Case& c : cases) {
    const std::string path = folder_.Write("text.txt", c.content);
    EXPECT_EQ(config_.LoadTextFile(path), c.expected) << c.what;
  }
  // A missing file and a folder give the same empty text as an empty file, so the caller cannot
  // tell them apart.
  EXPECT_EQ(config_.LoadTextFile(folder_.Join("missing.txt")), "");
  EXPECT_EQ(config_.LoadTextFile(folder_.MakeSubfolder("a folder")), "");
}

TEST_F(Distribution, FindMenuFoldersListsEachFolderUnderThePlatformsOfItsScripts) {
  folder_.Write("english\\PALM.mnu", "");
  folder_.Write("english\\EPOC.mnu", "");
  folder_.Write("german\\palm.MNU", "");
  folder_.Write("extras\\PALM2.mnu", "");
  folder_.Write("extras\\more.mnu", "");
  folder_.Write("pocket\\PocketPC.mnu", "");
  folder_.Write("n9210\\N9210.mnu\\inside.txt", "");  // a folder of that name is no script
  folder_.Write("PALM.mnu", "");                      // beside the program, not in a folder
  // This also creates the rsc folder, which holds no script and must not turn up in a list.
  WriteAllBitmaps();

  EXPECT_TRUE(config_.FindMenuFolders());
  // The folders are sorted before the comparison, so the order in which they are found does not
  // matter.
  auto sorted = [](std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  };
  // The folder english holds two scripts and is listed twice: here for EPOC.mnu and at index 3 for
  // PALM.mnu. There german joins it, as the case of a file name does not count.
  EXPECT_EQ(sorted(config_.m_menuFolders[0]), (std::vector<std::string>{"english"}));
  EXPECT_TRUE(config_.m_menuFolders[1].empty());
  EXPECT_EQ(sorted(config_.m_menuFolders[2]), (std::vector<std::string>{"pocket"}));
  EXPECT_EQ(sorted(config_.m_menuFolders[3]), (std::vector<std::string>{"english", "german"}));
}

TEST_F(Distribution, FindMenuFoldersIsFalseWithoutAnyScript) {
  folder_.Write("english\\readme.txt", "");
  // PALM2.mnu only begins like a platform's script; the whole name has to match.
  folder_.Write("other\\PALM2.mnu", "");
  EXPECT_FALSE(config_.FindMenuFolders());
  for (const auto& folders : config_.m_menuFolders) EXPECT_TRUE(folders.empty());
}

TEST(ResourceConfig, CountsPlatformsWithBothInstallerAndMenuFolder) {
  ResourceConfig config;
  EXPECT_EQ(config.CountUsablePlatforms(), 0);
  config.m_bInstallerFound[0] = 1;
  config.m_bInstallerFound[2] = 1;
  config.m_menuFolders[0] = {"english"};
  config.m_menuFolders[1] = {"english"};
  // Index 0 has both, index 1 only a menu folder and index 2 only an installer, so just one counts
  // until index 2 gets its folder.
  EXPECT_EQ(config.CountUsablePlatforms(), 1);
  config.m_menuFolders[2] = {"german"};
  EXPECT_EQ(config.CountUsablePlatforms(), 2);
}

TEST(ResourceConfig, StartsEmpty) {
  ResourceConfig config;
  EXPECT_EQ(config.m_bAllPlatforms, 0);
  EXPECT_EQ(config.m_nLanguage, 0);
  for (int i = 0; i < SKIN_BITMAP_COUNT; ++i) EXPECT_EQ(config.GetBitmap(i), nullptr) << i;
  for (int p = 0; p < PLATFORM_COUNT; ++p) EXPECT_EQ(config.m_bInstallerFound[p], 0) << p;
}

}  // namespace
