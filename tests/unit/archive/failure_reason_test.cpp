/*
 * Checks that each extraction failure hands a listener the entry, detail and system error that
 * explain it, while the message box keeps its short wording. A table pairs damaged archives with
 * the expected reason; the test extracts each one and compares what was heard with what was shown.
 * A separate test covers how a reason is turned into text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/apk_extract.h"
#include "archive_test_support.h"
#include "support/archive_failures.h"

namespace {

using apk_fixture::Entry;
using apk_fixture::File;
using apk_fixture::Stored;
using apk_fixture::Tokens;

// An empty entry means the failure concerns the archive as a whole, and an empty detail that the
// system error is the only explanation.
struct ReasonCase {
  const char* what;
  std::string archive;  // empty: no archive at all
  std::string entry;
  std::string detail;
  bool system;  // the system's error is given
};

std::vector<ReasonCase> ReasonCases() {
  // Header, table and names take 64 bytes, so "first" lies at 64 to 69 and "second" at 69 to 75.
  // Cutting two bytes leaves 73, which affects b.txt only.
  const std::string two = Stored({File("a.txt", "first"), File("b.txt", "second")});
  Entry behind = File("x", "data");
  // Four bytes from offset -3 end at 1, as the expected detail says.
  behind.setOffset = true, behind.offset = -3;
  const std::string inner = Stored({File("f", "data")});
  const int32_t size = static_cast<int32_t>(inner.size());
  // For a compressed archive, positions count in the unpacked output: the bare magic yields
  // nothing, hence byte 0. The bad copy needs bytes 1 to 5 when only 4 exist.
  return {
      {"no archive", "", "", "", true},
      {"not stored", "TOMB" + two.substr(4), "", "it does not begin with TOMA", false},
      {"count", Stored({}, 0), "", "0 entries; an archive holds 1 to 1024", false},
      {"table cut", two.substr(0, 30), "", "the archive ends at byte 30, in the table", false},
      {"names cut", two.substr(0, 55), "", "the archive ends at byte 55, in the names", false},
      {"data cut", two.substr(0, two.size() - 2), "b.txt",
       "its data lies at bytes 69 to 75 of an archive of 73", false},
      {"data before the start", Stored({behind}), "x",
       "its data lies at bytes -3 to 1 of an archive of 38", false},
      {"device", Stored({File("a\\con.txt", "x")}), "a\\con.txt", "a device's name", false},
      {"colon", Stored({File("a:b", "x")}), "a:b", "a colon in the name", false},
      {"dot-dot", Stored({File("..\\x", "x")}), "..\\x",
       "a name that leads out of the target folder", false},
      {"no zero",
       [] {
         Entry e = File("x", "");
         e.noZero = true;
         return Stored({e});
       }(),
       "x", "a name without its terminating zero", false},
      {"the magic alone", "ARPK", "", "the archive ends at byte 0, in the header", false},
      {"short stream", Tokens(size, 0xF0).Literals(inner.substr(0, 10)).Bytes(), "",
       "the stream gives 10 bytes where its header announces " + std::to_string(size), false},
      {"long stream", Tokens(size, 0xF0).Literals(inner + "x").Bytes(), "",
       "the stream goes on past the " + std::to_string(size) + " bytes its header announces",
       false},
      {"bad copy", Tokens(size, 0xF0).Literals("TOMA").Copy(2, 1, 4).Bytes(), "",
       "a copy of 4 bytes from byte 1 at byte 4 of the " + std::to_string(size) + " announced",
       false},
  };
}

// What the message leaves out reaches the listener; the message itself is the
// one the other tests hold to its words.
TEST_F(ArchiveTest, EveryFailureTellsTheListenerWhy) {
  RecordingFailureListener listener;
  ScopedSeam<ArchiveFailureListener> useListener(listener);
  for (const ReasonCase& c : ReasonCases()) {
    SCOPED_TRACE(c.what);
    listener.heard.clear();
    boxes_.shown.clear();
    // Without this the case that has no archive would find the file of an earlier run.
    RemoveFile(archive_);
    if (!c.archive.empty()) root_.Write("pkg.apk", c.archive);
    EXPECT_NE(ExtractFile(archive_, target_), APK_OK);
    ASSERT_EQ(listener.heard.size(), 1u);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    const ArchiveFailure& failure = listener.heard[0];
    // The listener gets format and text separately; put together they must give exactly the
    // message shown.
    EXPECT_EQ(FormatArchiveMessage(failure.format, failure.text), boxes_.shown[0].text);
    EXPECT_EQ(failure.reason.entry, c.entry);
    EXPECT_EQ(failure.reason.detail, c.detail);
    EXPECT_EQ(failure.reason.systemError != 0, c.system) << failure.reason.systemError;
    // Clears whatever a case extracted before it failed, so that the next starts afresh.
    RemoveTree(target_);
  }
}

TEST(DescribeReason, JoinsTheEntryTheDetailAndTheSystemsWords) {
  FailureReason reason = FailureReason::Because("a device's name", "con");
  EXPECT_EQ(DescribeReason(reason), "entry con: a device's name");
  EXPECT_EQ(DescribeReason(FailureReason::Because("it does not begin with TOMA")),
            "it does not begin with TOMA");
  EXPECT_EQ(DescribeReason(FailureReason()), "");
  // With the detail gone, the entry stands alone without the colon.
  reason.detail.clear();
  EXPECT_EQ(DescribeReason(reason), "entry con");
}

}  // namespace
