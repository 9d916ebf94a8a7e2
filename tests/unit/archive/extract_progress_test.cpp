#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "archive/apk_extract.h"
#include "archive/extract_progress.h"
#include "archive/terminal_progress.h"
#include "archive_test_support.h"

namespace {

using apk_fixture::File;
using apk_fixture::Stored;
using apk_fixture::Tokens;

// The positions shown for counts that grow through the given values: a step
// whenever the count enters another 32 KiB, showing base + count / 3 (stored,
// divisor 3, factor 1) or (2 * count) / 3 (unpacking, factor 2) of the total.
std::vector<int> ExpectedSteps(const std::vector<int64_t>& counts, int64_t total, int base,
                               int64_t factor) {
  std::vector<int> positions;
  int64_t last = -1;
  for (int64_t count : counts) {
    if (count >> 15 == last) continue;
    last = count >> 15;
    positions.push_back(static_cast<int>(base + factor * count / 3 * 100 / total));
  }
  return positions;
}

// Counts after each block of 32 KiB (the last one shorter).
std::vector<int64_t> Blocks(int64_t size) {
  std::vector<int64_t> counts;
  for (int64_t done = 32768; done < size; done += 32768) counts.push_back(done);
  counts.push_back(size);
  return counts;
}

class ProgressTest : public ArchiveTest {
 protected:
  ProgressTest() : useProgress_(progress_), useClock_(clock_) {}

  std::vector<int> Positions() const {
    std::vector<int> positions;
    for (const ProgressCall& call : progress_.calls) {
      if (call.what == "pos") positions.push_back(call.a);
    }
    return positions;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ProgressCall& call : progress_.calls) {
      if (call.what == "text")
        texts.push_back(call.text + " " + std::to_string(call.a) + ".." + std::to_string(call.b));
    }
    return texts;
  }

  RecordingProgressWindows progress_;
  FakeClock clock_;
  ScopedSeam<ProgressWindows> useProgress_;
  ScopedSeam<Clock> useClock_;
};

TEST_F(ProgressTest, AStoredArchiveFillsTheLastThirdOncePer32KiB) {
  clock_.step = 500;  // every step is due
  const std::string data = apk_fixture::Noise(5 * 32768 + 100, 3);
  ASSERT_EQ(Extract(Stored({File("empty", ""), File("data", data)})), APK_OK);
  EXPECT_EQ(progress_.created, 1);
  EXPECT_TRUE(progress_.lastHideCancel);
  EXPECT_EQ(progress_.lastTitle, "");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Processing APK files... 0..100"}));
  // After each block that enters another 32 KiB: 66 + (done / 3) * 100 / total.
  const std::vector<int> expected = ExpectedSteps(Blocks(static_cast<int64_t>(data.size())),
                                                  static_cast<int64_t>(data.size()), 66, 1);
  EXPECT_EQ(expected, (std::vector<int>{72, 79, 85, 92, 99}));
  EXPECT_EQ(Positions(), expected);
  EXPECT_EQ(progress_.Count("pump"), static_cast<int>(expected.size()));
  EXPECT_EQ(progress_.calls.back().what, "destroy");
}

TEST_F(ProgressTest, ACompressedArchiveShowsTwoWindowsInTurn) {
  clock_.step = 500;
  // No escape byte in the data: the literals run up to each 32 KiB of output.
  const std::string data(3 * 32768, 'd');
  const std::string stored = Stored({File("data", data)});
  ASSERT_EQ(Extract(Tokens(static_cast<int32_t>(stored.size()), 0xF0).Literals(stored).Bytes()),
            APK_OK);
  EXPECT_EQ(progress_.created, 2);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Unpacking APK files... 0..100",
                                               "Processing APK files... 0..100"}));
  const int64_t size = static_cast<int64_t>(stored.size());
  // The first token reports, then every 32 KiB.
  std::vector<int64_t> counts = Blocks(size);
  counts.insert(counts.begin(), 1);
  std::vector<int> expected = ExpectedSteps(counts, size, 0, 2);
  const std::vector<int> second = ExpectedSteps(Blocks(3 * 32768), 3 * 32768, 66, 1);
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(expected, (std::vector<int>{0, 22, 44, 66, 77, 88, 99}));
  EXPECT_EQ(Positions(), expected);
  EXPECT_EQ(progress_.Count("destroy"), 2);
}

// The counts after each block of every entry in turn, as a copy through one
// 32 KiB buffer makes them: each entry's blocks from its own start.
std::vector<int64_t> EntryBlocks(const std::vector<int64_t>& sizes) {
  std::vector<int64_t> counts;
  int64_t done = 0;
  for (int64_t size : sizes) {
    for (int64_t at = 0; at < size; at += 32768) {
      done += std::min<int64_t>(32768, size - at);
      counts.push_back(done);
    }
  }
  return counts;
}

TEST_F(ProgressTest, TheBarMovesAsIfTheDataMovedIn32KiBBlocks) {
  clock_.step = 500;
  // Entries of many blocks and of parts of one; with the compressed archive the
  // stored one inside is larger than a view of it, and a view ends in the middle
  // of a block of the second entry.
  const std::vector<int64_t> sizes = {(int64_t{10} << 20) + 12345, 100, (int64_t{7} << 20) + 1,
                                      int64_t{1} << 20};
  std::vector<apk_fixture::Entry> entries;
  int64_t total = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    entries.push_back(
        File("e" + std::to_string(i), std::string(static_cast<size_t>(sizes[i]), 'd')));
    total += sizes[i];
  }
  const std::string stored = Stored(entries);
  const std::vector<int> extracting = ExpectedSteps(EntryBlocks(sizes), total, 66, 1);

  ASSERT_EQ(Extract(stored), APK_OK) << Message();
  EXPECT_EQ(Positions(), extracting);

  progress_.calls.clear();
  const int64_t size = static_cast<int64_t>(stored.size());
  ASSERT_EQ(Extract(Tokens(static_cast<int32_t>(size), 0xF0).Literals(stored).Bytes()), APK_OK)
      << Message();
  std::vector<int64_t> counts = Blocks(size);
  counts.insert(counts.begin(), 1);
  std::vector<int> expected = ExpectedSteps(counts, size, 0, 2);
  expected.insert(expected.end(), extracting.begin(), extracting.end());
  EXPECT_EQ(Positions(), expected);
  EXPECT_EQ(Out("e2"), std::string(static_cast<size_t>(sizes[2]), 'd'));
}

TEST_F(ProgressTest, UpdatesAtMostEvery500Milliseconds) {
  struct Case {
    uint32_t step;
    int updates;
  } cases[] = {{0, 1}, {250, 3}, {499, 3}, {500, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    progress_.calls.clear();
    clock_.step = c.step;
    OpenExtractProgress();
    for (int i = 0; i < 5; ++i) StepExtractProgress(i, 10, 0);
    CloseExtractProgress();
    // The first step after opening is always shown.
    EXPECT_EQ(progress_.Count("pos"), c.updates);
    EXPECT_EQ(progress_.Count("pump"), c.updates);
  }
}

TEST_F(ProgressTest, PercentArithmetic) {
  struct Case {
    int64_t value, total;
    int base, percent;
  } cases[] = {{5, 0, 66, 66},   {1, 3, 0, 33},   {2, 3, 0, 66},
               {10, 30, 66, 99}, {-1, 3, 0, -33}, {0, 100, 66, 66}};
  for (const Case& c : cases) {
    progress_.calls.clear();
    OpenExtractProgress();
    EXPECT_EQ(StepExtractProgress(c.value, c.total, c.base), 0);
    CloseExtractProgress();
    EXPECT_EQ(Positions(), std::vector<int>{c.percent});
  }
}

TEST_F(ProgressTest, WithoutAWindowTheCallsDoNothing) {
  EXPECT_EQ(SetExtractProgressText("early"), -1);
  EXPECT_EQ(StepExtractProgress(1, 2, 0), 0);
  EXPECT_EQ(CloseExtractProgress(), 0);
  OpenExtractProgress();
  OpenExtractProgress();  // one window at a time
  EXPECT_EQ(SetExtractProgressText("now"), 0);
  EXPECT_EQ(CloseExtractProgress(), 0);
  EXPECT_EQ(SetExtractProgressText("late"), -1);
  EXPECT_EQ(progress_.created, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"now 0..100"}));
}

TEST_F(ProgressTest, SizesOfZeroKeepTheBarAtItsBase) {
  clock_.step = 500;
  ASSERT_EQ(Extract(Stored({File("a", std::string(40000, 'a'))}, apk_fixture::kTrue, 0)), APK_OK);
  EXPECT_EQ(Positions(), (std::vector<int>{66}));  // the last 7,232 bytes stay in the same 32 KiB
}

// The box must not be hidden behind the window: it is closed first.
class BoxAfterWindow : public MessageBoxes {
 public:
  explicit BoxAfterWindow(const RecordingProgressWindows& progress) : progress_(progress) {}
  int Show(const char*, const char*, unsigned) override {
    windowsClosedBefore.push_back(progress_.Count("destroy"));
    return ANSWER_OK;
  }
  std::vector<int> windowsClosedBefore;

 private:
  const RecordingProgressWindows& progress_;
};

TEST_F(ProgressTest, AFailureClosesTheWindowBeforeItsMessage) {
  BoxAfterWindow boxes(progress_);
  ScopedSeam<MessageBoxes> useBoxes(boxes);
  EXPECT_EQ(Extract(Stored({File("ok", "1"), File("..\\bad", "2")})), APK_ERR_OPEN);
  EXPECT_EQ(progress_.created, 1);
  EXPECT_EQ(boxes.windowsClosedBefore, std::vector<int>{1});
}

TEST(TerminalProgress, DrawsOneLineInPlaceAndErasesIt) {
  TempFolder folder;
  const std::string path = folder.Join("bar.txt");
  {
    FILE* stream = OpenFileStream(path, "wb");
    ASSERT_NE(stream, nullptr);
    {
      TerminalProgressWindow bar(stream, true, ProgressCaption(""));
      bar.SetText("Unpacking APK files...", 0, 100);
      bar.SetPos(50);
      EXPECT_EQ(bar.Line(),
                "Setup 1.60: Unpacking APK files... [###############...............] 50%");
      bar.SetText("Reading", 10, 65536 + 20);  // the range keeps 16 bits: 10..20
      bar.SetPos(15);
      EXPECT_EQ(bar.Line(), "Setup 1.60: Reading [###############...............] 50%");
      bar.SetPos(99);
      EXPECT_EQ(bar.Line(), "Setup 1.60: Reading [##############################] 100%");
    }
    {
      TerminalProgressWindow quiet(stream, false, ProgressCaption("Demo Setup"));
      quiet.SetText("x", 0, 1);
      EXPECT_EQ(quiet.Line(), "Demo Setup: x [..............................] 0%");
    }
    std::fclose(stream);
  }
  const std::string written = ReadWholeFile(path);
  EXPECT_EQ(written.find("\r"), 0u);
  EXPECT_EQ(written.substr(written.size() - 4), "\r\x1b[K");
  EXPECT_EQ(written.find("Demo"), std::string::npos);
}

}  // namespace
