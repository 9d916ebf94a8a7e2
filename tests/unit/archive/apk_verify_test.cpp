/*
 * Holds VerifyApk to the results of a real extraction. One table of sound and damaged archives
 * goes through both: verification comes first and must leave no trace on disk, then the same file
 * is extracted and the two failures are compared. VerifyApk hands its failure back through a
 * parameter, while the extraction's failure reaches the test through the ArchiveFailureListener
 * seam. Two further tests cover names that are refused for the sake of Windows and an archive that
 * does not exist.
 */
#include "archive/apk_verify.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "archive/apk_compressor.h"
#include "archive/apk_extract.h"
#include "archive_test_support.h"
#include "support/archive_failures.h"

namespace {

using apk_fixture::Entry;
using apk_fixture::File;
using apk_fixture::Stored;
using apk_fixture::Tokens;

std::string Compressed(const std::string& stored) {
  return CompressArchive(reinterpret_cast<const unsigned char*>(stored.data()), stored.size());
}

// Every literal, so that a cut of the stream is a cut of the archive inside.
std::string Literal(const std::string& stored, int64_t announced = -1) {
  // A negative announced size means the true one. Another value makes the header disagree with the
  // content: Literal(inner + "x", innerSize) carries one byte more than it announces.
  return Tokens(static_cast<int32_t>(announced < 0 ? stored.size() : announced), 0xF0)
      .Literals(stored)
      .Bytes();
}

struct VerifyCase {
  std::string what;
  std::string archive;
  const char* message;  // the format; "" for a sound archive
  // The entry that the failure names, or "" when it belongs to none. A longer name is reported by
  // its first 512 characters, so the 600 of longName come back as 512.
  std::string entry;
};

std::vector<VerifyCase> VerifyCases() {
  const std::string big = apk_fixture::Noise(100000, 3);
  // The order matters to the cuts further down: the large file's data comes first, the empty one
  // adds nothing, and the four bytes of "deep" end the archive.
  const std::string sound =
      Stored({File("palm\\game.prc", big), File("empty.txt", ""), File("a\\b\\c.txt", "deep")});
  Entry outside = File("x.txt", "data");
  // An offset of 1048576 lies far behind the end of this small archive, so the data cannot be
  // read. The offset -1 below fails earlier, at the seek.
  outside.setOffset = true, outside.offset = 1 << 20;
  Entry before = File("x.txt", "data");
  before.setOffset = true, before.offset = -1;
  Entry longName = File(std::string(600, 'n'), "");
  std::vector<Entry> manyLong;
  // 1024 names of 600 bytes come to 614400 bytes of names. The first is already too long, so the
  // failure expected for it is 512 times 'a'.
  for (int i = 0; i < 1024; ++i) manyLong.push_back(File(std::string(600, 'a' + i % 26), ""));
  // A small sound archive for the streams put together by hand, where a wrong copy or size has to
  // be the one thing amiss.
  const std::string inner = Stored({File("f", "data")});
  const int32_t innerSize = static_cast<int32_t>(inner.size());
  std::vector<VerifyCase> cases = {
      {"stored", sound, "", ""},
      {"compressed", Compressed(sound), "", ""},
      {"literals only", Literal(sound), "", ""},
      {"empty entries anywhere", Stored({File("x", "")}), "", ""},
      {"wrong magic", "TOMB" + sound.substr(4), apk_message::kBadHeader, ""},
      {"no entries", Stored({}, 0), apk_message::kBadCount, ""},
      {"data past the end", Stored({File("ok.txt", "1"), outside}), apk_message::kIoError, "x.txt"},
      {"data before the start", Stored({before}), apk_message::kSeekError, "x.txt"},
      {"device", Stored({File("sub\\aux.txt", "x")}), apk_message::kCantWrite, "sub\\aux.txt"},
      {"colon", Stored({File("ab:c", "x")}), apk_message::kCantWrite, "ab:c"},
      {"dot-dot", Stored({File("..\\x", "x")}), apk_message::kCantWrite, "..\\x"},
      {"a name over 512", Stored({File("ok", ""), longName}), apk_message::kCantWrite,
       std::string(512, 'n')},
      {"a file, then a folder of its name", Stored({File("a", ""), File("A\\b", "")}),
       apk_message::kCantWrite, "A\\b"},
      {"a folder, then a file of its name", Stored({File("a\\b", ""), File("a", "")}),
       apk_message::kCantWrite, "a"},
      // Folders are made at backslashes only.
      {"a slash without its folder", Stored({File("a/b", "")}), apk_message::kCantWrite, "a/b"},
      {"a slash into a folder made before", Stored({File("a\\x", ""), File("A/b", "")}), "", ""},
      {"a run of separators", Stored({File("e\\\\f\\g.txt", "3")}), "", ""},
      {"a folder named by a dot", Stored({File("./t\\.x", "4"), File("t\\.\\y", "")}), "", ""},
      {"a folder's name", Stored({File("a\\", "")}), apk_message::kCantWrite, "a\\"},
      {"compressed: copy at the start", Tokens(innerSize, 0xF0).Copy(1, 0, 1).Bytes(),
       apk_message::kBadEscape, ""},
      {"compressed: copy reaching the end of the output",
       Tokens(innerSize, 0xF0).Literals("TOMA").Copy(1, 2, 3).Bytes(), apk_message::kBadEscape, ""},
      {"compressed: copy past the announced size",
       Tokens(6, 0xF0).Literals("TOMA").Copy(1, 0, 4).Bytes(), apk_message::kBadEscape, ""},
      {"compressed: too short", Literal(inner).substr(0, 20), apk_message::kIncomplete, ""},
      {"compressed: too long", Literal(inner + "x", innerSize), apk_message::kIncomplete, ""},
      {"compressed: not compressed after all", "ARPK", apk_message::kIoError, ""},
      {"compressed: a device inside", Literal(Stored({File("con", "")})), apk_message::kCantWrite,
       "con"},
      {"compressed: names past what is kept", Compressed(Stored(manyLong)), apk_message::kCantWrite,
       std::string(512, 'a')},
      {"compressed: data past the end inside", Literal(Stored({outside})), apk_message::kIoError,
       "x.txt"},
  };
  // Cut anywhere: in the header, the table, the names, the data.
  for (size_t cut : std::vector<size_t>{2, 9, 20, 80, 105, 106, 5000, sound.size() - 1}) {
    // The names end where the data begins; the last byte is the last entry's.
    const size_t namesEnd = sound.size() - big.size() - 4;
    // A cut before the names end belongs to no entry. One within the next 100000 bytes hits
    // palm\game.prc, and a later one hits a\b\c.txt: cutting at size - 1 leaves "dee". The file
    // empty.txt is never named, as it has no data to lose.
    const std::string entry = cut < namesEnd                ? ""
                              : cut < namesEnd + big.size() ? "palm\\game.prc"
                                                            : "a\\b\\c.txt";
    // Each cut is tried twice with the same expectation, since a shortened archive must be judged
    // alike whether it is stored or comes out of a complete compressed stream.
    cases.push_back({"stored cut at " + std::to_string(cut), sound.substr(0, cut),
                     apk_message::kIoError, entry});
    // The stream whole, the archive inside it cut.
    cases.push_back({"inside cut at " + std::to_string(cut), Literal(sound.substr(0, cut)),
                     apk_message::kIoError, entry});
  }
  return cases;
}

// The verdict is the extraction's: a sound archive extracts, and a damaged
// one fails with the same message and the same reason, found without writing.
TEST_F(ArchiveTest, VerifyingFindsWhatTheExtractionWouldFind) {
  RecordingFailureListener listener;
  ScopedSeam<ArchiveFailureListener> useListener(listener);
  for (const VerifyCase& c : VerifyCases()) {
    SCOPED_TRACE(c.what);
    root_.Write("pkg.apk", c.archive);
    // A new failure for each case, so that nothing from the case before can satisfy the checks.
    ArchiveFailure verified;
    const int32_t code = VerifyApk(archive_, verified);
    // Verification keeps its finding to itself: were the listener told as well, a caller would
    // have the same failure reported twice.
    EXPECT_TRUE(listener.heard.empty());
    // Also relies on the removal at the end of the loop, without which the folder of the previous
    // extraction would still be there.
    EXPECT_FALSE(PathExists(target_));
    // The format is read on failure alone, so a case whose message is "" demands APK_OK and any
    // other demands its exact format, before names are filled in.
    EXPECT_EQ(std::string(code == APK_OK ? "" : verified.format), c.message);
    EXPECT_EQ(verified.reason.entry, c.entry);
    // The archive must be byte for byte what was written.
    EXPECT_EQ(ReadWholeFile(archive_), c.archive);

    listener.heard.clear();
    EXPECT_EQ(ExtractFile(archive_, target_), code) << DescribeFailure(verified);
    if (code != APK_OK) {
      // Stops the test when nothing was heard, because the next statement reads element 0.
      ASSERT_EQ(listener.heard.size(), 1u);
      const ArchiveFailure& extracted = listener.heard[0];
      // Both formats are C strings, so their characters are compared and not their addresses.
      EXPECT_STREQ(extracted.format, verified.format);
      EXPECT_EQ(extracted.reason.entry, verified.reason.entry);
      // Where the file system refused, the extraction has the system's words.
      if (extracted.reason.systemError == 0) {
        EXPECT_EQ(extracted.reason.detail, verified.reason.detail);
      }
    }
    listener.heard.clear();
    // An extraction that fails may have written earlier entries, so the folder is removed after
    // failures as well.
    RemoveTree(target_);
  }
}

TEST_F(ArchiveTest, VerifyingRefusesNamesThatOnlyWindowsRefuses) {
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"what?.txt", kRefusedByWindows}, {"a<b", kRefusedByWindows},
               {"pipe|", kRefusedByWindows},     {"star*", kRefusedByWindows},
               {"tab\there", kRefusedByWindows}, {" ", kNoFileNameOnWindows},
               {"sub\\ ", kNoFileNameOnWindows}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    root_.Write("pkg.apk", Stored({File(c.name, "x")}));
    ArchiveFailure failure;
    EXPECT_EQ(VerifyApk(archive_, failure), APK_ERR_OPEN);
    EXPECT_STREQ(failure.format, apk_message::kCantWrite);
    EXPECT_EQ(failure.reason.detail, c.reason);
  }
}

// No archive is written in this test, so archive_ names a file that does not exist.
TEST_F(ArchiveTest, VerifyingAMissingArchiveGivesTheSystemsReason) {
  ArchiveFailure failure;
  EXPECT_EQ(VerifyApk(archive_, failure), APK_ERR_OPEN);
  // The format and its text are put together here, which shows that the failure carries all that
  // the full message needs.
  EXPECT_EQ(FormatArchiveMessage(failure.format, failure.text), "Can't read " + archive_ + "\n");
  EXPECT_NE(failure.reason.systemError, 0);
}

}  // namespace
