#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "archive/apk_extract.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "support/apk_fixtures.h"
#include "support/doubles.h"
#include "support/temp_folder.h"

// An extraction run from a folder of its own ("work", where errors.txt goes),
// into "out" beside it, with the message boxes recorded.
class ArchiveTest : public ::testing::Test {
 protected:
  ArchiveTest() : useBoxes_(boxes_) {
    work_ = root_.MakeSubfolder("work");
    target_ = root_.Join("out");
    archive_ = root_.Join("pkg.apk");
  }

  int32_t Extract(const std::string& bytes) {
    root_.Write("pkg.apk", bytes);
    return ExtractFile(archive_, target_);
  }
  // ExtractApk with work_ current; checks that it is current again afterwards.
  int32_t ExtractFile(const std::string& archive, const std::string& target) {
    std::string before;
    EXPECT_TRUE(GetCurrentFolder(before));
    EXPECT_TRUE(SetCurrentFolder(work_));
    const int32_t result = ExtractApk(archive, target);
    std::string after;
    EXPECT_TRUE(GetCurrentFolder(after));
    EXPECT_TRUE(EqualsNoCase(after.c_str(), work_.c_str())) << after;
    SetCurrentFolder(before);
    return result;
  }

  std::string Message() const { return boxes_.shown.empty() ? "" : boxes_.shown.back().text; }
  std::string Log() const { return ReadWholeFile(work_ + "\\errors.txt"); }
  std::string Out(const std::string& name) const { return ReadWholeFile(target_ + "\\" + name); }
  bool InOut(const std::string& name) const { return PathExists(target_ + "\\" + name); }
  // The names directly in a folder, "." and ".." left out.
  static std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const FindEntry& entry : FindEntries(folder + "\\*")) {
      if (entry.name != "." && entry.name != "..") names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder root_;
  RecordingMessageBoxes boxes_;
  ScopedSeam<MessageBoxes> useBoxes_;
  std::string work_;
  std::string target_;
  std::string archive_;
};
