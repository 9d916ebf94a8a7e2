#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/binary_file.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

// Names are found in any letter case, as Windows finds them, also right after
// the program itself has made, emptied or removed them. Natively the names of a
// folder are kept between look-ups: these tests run natively and under Wine,
// where the system answers, and must give the same answers.

namespace {

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const FindEntry& entry : FindEntries(folder + "\\*")) {
    if (entry.name != "." && entry.name != "..") names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool WriteFile(const std::string& path, const std::string& content) {
  BinaryFile file;
  return file.Create(path) && file.Write(content.data(), content.size()) && file.Close();
}

TEST(NamesInAnyCase, WhatTheProgramMakesIsFoundInAnyCase) {
  TempFolder root;
  const std::string r = root.Path() + "\\";
  // Looked up first while missing, so that a folder kept from then on must take
  // in what is made after.
  EXPECT_FALSE(PathExists(r + "readme.txt"));
  ASSERT_TRUE(WriteFile(r + "ReadMe.TXT", "first"));
  EXPECT_TRUE(PathExists(r + "readme.txt"));
  EXPECT_EQ(ReadWholeFile(r + "README.txt"), "first");
  // Made again in another case: the same file, emptied and written.
  ASSERT_TRUE(WriteFile(r + "README.TXT", "second"));
  EXPECT_EQ(NamesIn(root.Path()), std::vector<std::string>{"ReadMe.TXT"});
  EXPECT_EQ(ReadWholeFile(r + "readme.txt"), "second");

  // Folders and what goes into them, named in yet other cases.
  EXPECT_FALSE(PathExists(r + "palm"));
  ASSERT_TRUE(MakeFolder(r + "Palm"));
  EXPECT_FALSE(MakeFolder(r + "PALM"));  // there already
  ASSERT_TRUE(WriteFile(r + "palm\\Game.PRC", "game"));
  EXPECT_EQ(ReadWholeFile(r + "PALM\\game.prc"), "game");
  EXPECT_EQ(NamesIn(r + "pAlM"), std::vector<std::string>{"Game.PRC"});

  // Removed in another case: gone in every case, and made anew as now named.
  ASSERT_TRUE(RemoveFile(r + "readme.TXT"));
  EXPECT_FALSE(PathExists(r + "ReadMe.TXT"));
  EXPECT_FALSE(RemoveFile(r + "README.TXT"));
  ASSERT_TRUE(WriteFile(r + "readme.txt", "third"));
  EXPECT_EQ(NamesIn(root.Path()), (std::vector<std::string>{"Palm", "readme.txt"}));

  ASSERT_TRUE(RemoveFile(r + "PALM\\GAME.PRC"));
  ASSERT_TRUE(RemoveFolder(r + "palm"));
  EXPECT_FALSE(PathExists(r + "Palm"));
  ASSERT_TRUE(MakeFolder(r + "PALM"));
  EXPECT_EQ(NamesIn(root.Path()), (std::vector<std::string>{"PALM", "readme.txt"}));
  EXPECT_TRUE(PathExists(r + "palm"));
}

TEST(NamesInAnyCase, ManyFilesInOneFolderAreEachFoundOnce) {
  TempFolder root;
  const std::string r = root.Path() + "\\";
  const int count = 300;
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(WriteFile(r + "File" + std::to_string(i) + ".Dat", std::to_string(i)));
  }
  for (int i = 0; i < count; ++i) {
    // Every one is found under its own number, in another case.
    EXPECT_EQ(ReadWholeFile(r + "FILE" + std::to_string(i) + ".dAT"), std::to_string(i)) << i;
  }
  EXPECT_EQ(NamesIn(root.Path()).size(), static_cast<size_t>(count));
}

}  // namespace
