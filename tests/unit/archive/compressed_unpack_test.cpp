/*
 * Builds compressed archives token by token and holds the unpacker to their exact output, error
 * messages and leftover files. Most streams open with a small stored archive laid down as
 * literals, so that a full extraction can read what was unpacked. The token table and the random
 * streams are also run through a reference decoder, which must agree before the code under test is
 * judged. The helpers that generate long streams append to the expected bytes alongside the
 * tokens, and the two must stay in step because later copies refer to offsets in that output.
 * Further tests cover failures, the temporary archive's name, the output limit and the disk space
 * check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "archive/apk_extract.h"
#include "archive_test_support.h"
#include "platform/disk_space.h"

namespace {

using apk_fixture::Tokens;

// Header, table and name of a stored archive of one file "f" whose dataSize
// bytes follow directly.
std::string OneFilePrefix(size_t dataSize) {
  // The entry has no data of its own but claims dataSize bytes, which the caller supplies. The
  // claim fills a field of fixed width, so the prefix is equally long for every dataSize; tests
  // rely on that when they use OneFilePrefix(0).size() to find where the data starts.
  apk_fixture::Entry entry = apk_fixture::File("f", "");
  entry.setSize = true;
  entry.size = static_cast<int32_t>(dataSize);
  return apk_fixture::Stored({entry});
}

// One token form, appended after the prefix. Copy offsets count from the start of the whole
// output, so the first byte of "f" is at offset prefix and lower offsets reach into the stored
// header.
struct TokenCase {
  const char* what;
  unsigned char escape;
  std::function<void(Tokens&, size_t prefix)> tokens;  // after the prefix's literals
  std::string data;                                    // what "f" must hold
};

// The byte after an escape picks the token: the escape again is one literal, 0 to 9 are the copy
// forms, and 10 to 255 are runs of that code less 5, hence 5 to 250 bytes. The literal wins where
// the meanings collide, which the last two cases check.
std::vector<TokenCase> TokenCases() {
  // The length is given because the text contains zero bytes. The lambda below captures the string
  // by value, since it is called after this function has returned.
  const std::string zeros("\0a\0", 3);
  return {
      {"escape 0 ends cleanly", 0, [zeros](Tokens& t, size_t) { t.Literals(zeros); }, zeros},
      {"escape twice is the escape", 0x41, [](Tokens& t, size_t) { t.Raw("\x41\x41"); }, "A"},
      {"shortest run", 0xF0,
       [](Tokens& t, size_t) {
         // Code 0x0A is 10, so the run has 10 - 5 = 5 bytes. The literal is split because "b" is a
         // hex digit and would otherwise be read as part of the \x escape.
         t.Raw(
             "\xF0\x0A"
             "b");
       },
       "bbbbb"},
      {"longest run", 0x07,
       [](Tokens& t, size_t) {
         t.Raw(
             "\x07\xFF"
             "c");
       },
       std::string(250, 'c')},
      {"copy of nothing", 0xF0,
       [](Tokens& t, size_t p) { t.Literals("xy").Copy(2, p + 2, 0).Copy(0, 0, 0).Literals("z"); },
       "xyz"},
      {"copy from the start of the output", 0xF0, [](Tokens& t, size_t) { t.Copy(1, 0, 4); },
       "TOMA"},
      {"every copy form", 0xF0,
       [](Tokens& t, size_t p) {
         // Ten digits and ten forms: form k copies digit k, so a form that misreads its offset
         // shows up as a wrong digit in the second half.
         t.Literals("0123456789");
         for (int k = 0; k < 10; ++k) t.Copy(k, p + static_cast<size_t>(k), 1);
       },
       "01234567890123456789"},
      {"an escape of 3 leaves code 3 to the literal", 3,
       [](Tokens& t, size_t p) { t.Literals("ab\x03").Copy(8, p, 3); },
       "ab\x03"
       "ab\x03"},
      {"an escape of 12 leaves the run of 7 to the literal", 12,
       [](Tokens& t, size_t) {
         // The first two bytes are the literal 12. The next pair is escape and code 13, a run of
         // 8; a run of 7 would need code 12, which is the escape itself.
         t.Raw(
             "\x0C\x0C\x0C\x0D"
             "d");
       },
       "\x0C"
       "dddddddd"},
  };
}

TEST_F(ArchiveTest, EveryTokenFormProducesItsBytes) {
  for (const TokenCase& c : TokenCases()) {
    SCOPED_TRACE(c.what);
    const std::string prefix = OneFilePrefix(c.data.size());
    Tokens tokens(static_cast<int32_t>(prefix.size() + c.data.size()), c.escape);
    tokens.Literals(prefix);
    c.tokens(tokens, prefix.size());
    std::string decoded;
    ASSERT_TRUE(apk_fixture::Decode(tokens.Bytes(), decoded));
    ASSERT_EQ(decoded.substr(prefix.size()), c.data);  // the reference agrees with the table
    // Cleared for each case so that Message() on a failure speaks of this stream alone.
    boxes_.shown.clear();
    EXPECT_EQ(Extract(tokens.Bytes()), APK_OK) << Message();
    EXPECT_EQ(Out("f"), c.data);
    EXPECT_FALSE(InOut("_temp.arh"));
  }
}

// Random streams of every token, copies from anywhere behind (in memory, from
// the file, across both) and of every length, against the reference decoder.
std::string RandomStream(uint32_t seed, size_t size, std::string& expected) {
  std::mt19937 random(seed);
  const unsigned char escape = static_cast<unsigned char>(random() % 256);
  const std::string prefix = OneFilePrefix(size);
  const size_t total = prefix.size() + size;
  Tokens tokens(static_cast<int32_t>(total), escape);
  tokens.Literals(prefix);
  expected = prefix;
  // Each pass adds one token, and a continue draws again without adding any. The literal case
  // takes at least one byte and fits any remainder, so the loop can finish even when too little is
  // left for a run.
  while (expected.size() < total) {
    const size_t left = total - expected.size();
    switch (random() % 4) {
      case 0: {
        const std::string bytes =
            apk_fixture::Noise(std::min<size_t>(left, random() % 3000 + 1), random());
        tokens.Literals(bytes);
        expected += bytes;
        break;
      }
      case 1: {
        const int count = static_cast<int>(std::min<size_t>(left, 5 + random() % 246));
        // Fewer than 5 bytes remain, or the run's code equals the escape and would be read as a
        // literal. With escape 12, for instance, a run of 7 cannot be written.
        if (count < 5 || count + 5 == escape) continue;
        const unsigned char byte = static_cast<unsigned char>(random());
        tokens.Run(byte, count);
        expected.append(static_cast<size_t>(count), static_cast<char>(byte));
        break;
      }
      default: {
        // A copy may not pass the total, nor be longer than what is already produced, nor exceed
        // the 16-bit length field.
        const size_t longest = std::min({left, expected.size(), size_t{65535}});
        // One copy in three is as long as allowed; the others have 0 to 300 bytes, so empty copies
        // occur too.
        const size_t length =
            random() % 3 == 0 ? longest : random() % (std::min<size_t>(longest, 300) + 1);
        // The distance is measured from the end of the source to the end of the output. Half the
        // draws stay within 200,000 bytes, the others spread over everything produced.
        const size_t back =
            random() % 2 ? random() % 200000 : random() % (expected.size() - length + 1);
        // The source ends within the produced bytes. With 1000 produced and a length of 100, back
        // 200 gives offset 700, while back 950 would start before the output and gives 0.
        const size_t offset =
            back <= expected.size() - length ? expected.size() - length - back : 0;
        // The narrowest form that carries the fields, a wider one when that is the escape.
        int k = offset < 256 ? 0 : offset < 65536 ? 2 : offset < (1u << 24) ? 3 : 4;
        // Forms 5 to 9 have a two-byte length: 0 becomes 5, 2 becomes 7, 3 becomes 8 and 4 becomes
        // 9.
        if (length >= 256) k = k == 0 ? 5 : k + 5;
        // The next form has fields at least as wide, except after 4, where 5 has only a one-byte
        // offset; 4 therefore goes to 9. Nothing is wider than 9, so -1 asks for a new draw.
        if (k == escape) k = k == 4 || k == 9 ? (k == 4 ? 9 : -1) : k + 1;
        if (k < 0) continue;
        tokens.Copy(k, offset, static_cast<uint32_t>(length));
        expected += expected.substr(offset, length);
        break;
      }
    }
  }
  return tokens.Bytes();
}

TEST_F(ArchiveTest, UnpacksRandomStreamsLikeTheReferenceDecoder) {
  // Six streams of 340,000 to 540,000 bytes of file data. The trace gives the seed of a failing
  // one.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    std::string expected;
    const std::string stream = RandomStream(seed, 300000 + seed * 40000, expected);
    std::string decoded;
    ASSERT_TRUE(apk_fixture::Decode(stream, decoded));
    // Checks the generator against the reference first, so a later mismatch points to the
    // unpacker.
    ASSERT_EQ(decoded, expected);
    root_.Write("pkg.apk", stream);
    const std::string unpacked = root_.Join("unpacked.arh");
    ASSERT_EQ(UnpackCompressedArchive(archive_, unpacked), APK_OK) << Message();
    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole contents.
    EXPECT_TRUE(ReadWholeFile(unpacked) == expected);
    ASSERT_EQ(Extract(stream), APK_OK) << Message();
    EXPECT_TRUE(Out("f") == expected.substr(OneFilePrefix(0).size()));
  }
}

// About 70 MB of output, more than the unpacking keeps mapped at once in either
// build, whose copies reach back anywhere: across the ends of the views it
// maps, from just before and just after what it still holds in memory, and
// from the first bytes of all.
std::string FarCopyStream(std::string& expected) {
  const size_t size = size_t{70} << 20;
  const std::string prefix = OneFilePrefix(size);
  const size_t total = prefix.size() + size;
  Tokens tokens(static_cast<int32_t>(total), 0xF0);
  expected.reserve(total);
  tokens.Literals(prefix);
  expected = prefix;
  // One megabyte up front means that every later copy, at most 65535 bytes long, finds enough
  // output behind it; the subtraction in copy therefore cannot wrap.
  const std::string noise = apk_fixture::Noise(size_t{1} << 20, 11);
  tokens.Literals(noise);
  expected += noise;
  std::mt19937 random(7);
  // Cuts the request to what the format and the remaining size allow, then moves the source back
  // until it ends within the output. Form 9 has the widest fields, so any offset here fits.
  auto copy = [&](size_t offset, size_t length) {
    length = std::min({length, total - expected.size(), size_t{65535}});
    offset = std::min(offset, expected.size() - length);
    tokens.Copy(9, offset, static_cast<uint32_t>(length));
    expected.append(expected, offset, length);  // reserved: never moves
  };
  const size_t view = size_t{16} << 20;
  while (expected.size() < total) {
    const size_t produced = expected.size();
    switch (random() % 6) {
      case 0:
        copy(random() % produced, 1 + random() % 65535);
        break;
      case 1: {
        // Across the end of a view, when the output has come that far.
        const size_t border = view * (1 + random() % 4);
        // The copy starts 1 to 4000 bytes before the border and is 8000 long, so it crosses. If it
        // would end past the output, copy moves it back by less than 4000 bytes and it still
        // crosses, unless the total cuts it short.
        if (border + 4000 < produced) {
          copy(border - 1 - random() % 4000, 8000);
        } else {
          copy(random() % produced, 50000);
        }
        break;
      }
      // Early on the subtraction can go below zero and wrap to a huge offset; copy then clamps it
      // to the last bytes produced.
      case 2:
        // From one to three megabytes back: from memory, from the file, and
        // across the two.
        copy(produced - (size_t{1} << 20) - random() % (size_t{2} << 20), 1 + random() % 65535);
        break;
      case 3:
        copy(random() % 1000, 1 + random() % 3000);
        break;
      case 4: {
        const std::string bytes = apk_fixture::Noise(1 + random() % 700, random());
        const size_t taken = std::min(bytes.size(), total - produced);
        tokens.Literals(bytes.substr(0, taken));
        expected.append(bytes, 0, taken);
        break;
      }
      default: {
        const int count = static_cast<int>(std::min<size_t>(total - produced, 5 + random() % 246));
        // A run of 235 would have code 240, which is the escape 0xF0.
        if (count < 5 || count + 5 == 0xF0) continue;
        const unsigned char byte = static_cast<unsigned char>(random());
        tokens.Run(byte, count);
        expected.append(static_cast<size_t>(count), static_cast<char>(byte));
        break;
      }
    }
  }
  return tokens.Bytes();
}

TEST_F(ArchiveTest, CopiesFromFarBackComeFromWhatWasWritten) {
  std::string expected;
  const std::string stream = FarCopyStream(expected);
  std::string decoded;
  ASSERT_TRUE(apk_fixture::Decode(stream, decoded));
  ASSERT_TRUE(decoded == expected);
  root_.Write("pkg.apk", stream);
  const std::string unpacked = root_.Join("unpacked.arh");
  ASSERT_EQ(UnpackCompressedArchive(archive_, unpacked), APK_OK) << Message();
  EXPECT_TRUE(ReadWholeFile(unpacked) == expected);
  RemoveFile(unpacked);
  // The stored extraction then reads the whole temporary archive, through
  // views that end inside the file's data.
  ASSERT_EQ(ExtractFile(archive_, target_), APK_OK) << Message();
  EXPECT_TRUE(Out("f") == expected.substr(OneFilePrefix(0).size()));
  // Nothing but "f" may remain, so the temporary archive is gone.
  EXPECT_EQ(Names(target_), std::vector<std::string>{"f"});
}

struct CompressedFailure {
  const char* what;
  std::function<std::string(size_t prefix)> stream;
  std::string message;  // "%A" the archive, "%P" the temporary archive, "%T" the target
  int32_t code;
};

// The announced size is the prefix plus 4 bytes. A copy from p + 1 of 2 bytes after "ab" needs
// byte p + 2, which does not exist yet, and is a format error; literals or runs that miss or
// overshoot the size are reported as an incomplete archive.
std::vector<CompressedFailure> CompressedFailures() {
  const std::string prefix = OneFilePrefix(4);
  const int32_t size = static_cast<int32_t>(prefix.size() + 4);
  // Captures by value because the cases outlive this function, and gives each case a fresh stream.
  auto start = [=]() { return Tokens(size, 0xF0).Literals(prefix); };
  return {
      {"copy reaching the produced end",
       [=](size_t p) { return start().Literals("ab").Copy(2, p + 1, 2).Bytes(); },
       "Bad escape sequence in %A", APK_ERR_FORMAT},
      {"copy past the announced size",
       [=](size_t p) { return start().Literals("ab").Copy(2, p, 3).Bytes(); },
       "Bad escape sequence in %A", APK_ERR_FORMAT},
      {"one byte short", [=](size_t) { return start().Literals("abc").Bytes(); },
       "Incomplete archive!", APK_ERR_IO},
      {"a literal too many", [=](size_t) { return start().Literals("abcde").Bytes(); },
       "Incomplete archive!", APK_ERR_IO},
      {"a run too long", [=](size_t) { return start().Run('r', 5).Bytes(); }, "Incomplete archive!",
       APK_ERR_IO},
      {"a negative size", [](size_t) { return Tokens(-5, 0xF0).Literals("T").Bytes(); },
       "Incomplete archive!", APK_ERR_IO},
      {"a negative size and nothing", [](size_t) { return Tokens(-5, 0xF0).Bytes(); },
       "Incomplete archive!", APK_ERR_IO},
      {"the magic alone", [](size_t) { return std::string("ARPK"); }, "i/o error in file %P\n",
       APK_ERR_IO},
      {"damaged after the magic",
       [](size_t) { return std::string("ARPK\x05\0\0\0\xF0\xF0\x00\x05\x01", 13); },
       "Bad escape sequence in %A", APK_ERR_FORMAT},
      {"a device name inside",
       [](size_t) {
         // The compressed stream itself is valid here. The failure comes only while the unpacked
         // archive is extracted, and the temporary archive must still be removed.
         const std::string inside = apk_fixture::Stored({apk_fixture::File("sub\\con.txt", "x")});
         return Tokens(static_cast<int32_t>(inside.size()), 0xF0).Literals(inside).Bytes();
       },
       "Can't write %T\\sub\\con.txt\n", APK_ERR_OPEN},
      {"a name with a colon inside",
       [](size_t) {
         const std::string inside = apk_fixture::Stored({apk_fixture::File("a:b", "x")});
         return Tokens(static_cast<int32_t>(inside.size()), 0xF0).Literals(inside).Bytes();
       },
       "Can't write %T\\a:b\n", APK_ERR_OPEN},
      {"a broken stored archive inside",
       [](size_t) {
         return Tokens(12, 0xF0).Literals(std::string("TOMB\0\0\0\0\1\0\0\0", 12)).Bytes();
       },
       "Incorrect archive header", APK_ERR_FORMAT},
  };
}

TEST_F(ArchiveTest, CompressedFailuresAreReportedAndLeaveNoTemporaryArchive) {
  const std::string temp = target_ + "\\_temp.arh";
  for (const CompressedFailure& c : CompressedFailures()) {
    SCOPED_TRACE(c.what);
    boxes_.shown.clear();
    // Removed so that the log compared below holds this case's message only.
    RemoveFile(work_ + "\\errors.txt");
    EXPECT_EQ(Extract(c.stream(OneFilePrefix(4).size())), c.code);
    std::string expected = c.message;
    if (expected.find("%A") != std::string::npos)
      expected.replace(expected.find("%A"), 2, archive_);
    if (expected.find("%P") != std::string::npos) expected.replace(expected.find("%P"), 2, temp);
    if (expected.find("%T") != std::string::npos) expected.replace(expected.find("%T"), 2, target_);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, expected);
    EXPECT_EQ(boxes_.shown[0].caption, "Error!");
    EXPECT_EQ(Log(), expected);
    EXPECT_FALSE(PathExists(temp));
  }
}

// The temporary archive takes a name no file of the user's has; only the file
// the unpacking made is removed.
TEST_F(ArchiveTest, AUsersTemporaryArchiveIsKept) {
  const std::string inside = apk_fixture::Stored({apk_fixture::File("f", "data")});
  const int32_t size = static_cast<int32_t>(inside.size());
  root_.Write("out\\_temp.arh", "mine");
  ASSERT_EQ(Extract(Tokens(size, 0xF0).Literals(inside).Bytes()), APK_OK) << Message();
  EXPECT_EQ(Out("_temp.arh"), "mine");
  EXPECT_EQ(Out("f"), "data");
  EXPECT_EQ(Names(target_), (std::vector<std::string>{"_temp.arh", "f"}));

  // The first free one of _temp-1.arh, _temp-2.arh, ...; a cut archive inside
  // names it in its message.
  root_.Write("out\\_temp-1.arh", "mine too");
  // The announced size shrinks with the data, so unpacking succeeds and the missing last byte is
  // noticed only when "f" is extracted.
  const std::string cut = inside.substr(0, inside.size() - 1);
  EXPECT_EQ(Extract(Tokens(size - 1, 0xF0).Literals(cut).Bytes()), APK_ERR_IO);
  EXPECT_EQ(Message(), "i/o error in file " + target_ + "\\_temp-2.arh\n");
  EXPECT_EQ(Out("_temp.arh"), "mine");
  EXPECT_EQ(Out("_temp-1.arh"), "mine too");
  EXPECT_EQ(Names(target_), (std::vector<std::string>{"_temp-1.arh", "_temp.arh", "f"}));
}

// An entry of the temporary archive's own name would be written over the
// archive it is being read from; the temporary archive takes another name.
TEST_F(ArchiveTest, AnEntryNamedLikeTheTemporaryArchiveIsExtracted) {
  // The second name reaches the same file through another spelling. The third is the first
  // alternative name, so with _temp.arh taken by the user both must be passed over.
  for (const char* name : {"_temp.arh", ".\\_TEMP.ARH", "_temp-1.arh"}) {
    SCOPED_TRACE(name);
    // The 70,000 bytes of "z" follow the entry, so they would come out damaged if writing the
    // entry had overwritten the archive being read.
    const std::string inside = apk_fixture::Stored(
        {apk_fixture::File(name, "the entry"), apk_fixture::File("z", std::string(70000, 'z'))});
    root_.Write("out\\_temp.arh", "mine");
    ASSERT_EQ(Extract(Tokens(static_cast<int32_t>(inside.size()), 0xF0).Literals(inside).Bytes()),
              APK_OK)
        << Message();
    EXPECT_EQ(Out("z"), std::string(70000, 'z'));
    // The first two names replace the user's file, leaving two files; the third leaves it beside
    // the entry and "z", making three.
    const std::string entry = std::string(name) == "_temp-1.arh" ? "_temp-1.arh" : "_temp.arh";
    EXPECT_EQ(Out(entry), "the entry");
    // Only what the archive holds; the user's file where the entry took its place.
    EXPECT_EQ(Names(target_).size(), entry == "_temp.arh" ? 2u : 3u);
    RemoveTree(target_);
  }
}

TEST_F(ArchiveTest, TheTemporaryArchiveMustBeCreatable) {
  const std::string stream = Tokens(1, 0xF0).Literals("x").Bytes();
  // A file where the target folder should be.
  root_.Write("out", "a file");
  EXPECT_EQ(Extract(stream), APK_ERR_OPEN);
  EXPECT_EQ(Message(), "Can't write " + target_ + "\\_temp.arh\n");

  // A target that leaves no room for the temporary name within 496 characters.
  const std::string target = root_.Join(std::string(485 - root_.Path().size(), 'l'));
  // The separator and name add 10 characters to a target of 486.
  ASSERT_EQ((target + "\\_temp.arh").size(), 496u);
  EXPECT_EQ(ExtractFile(archive_, target), APK_ERR_OPEN);
  EXPECT_EQ(Message(), "Can't write " + target + "\\_temp.arh\n");
  EXPECT_FALSE(PathExists(target));
}

TEST_F(ArchiveTest, OutputBeyondTheAnnouncedSizeStopsAtOnce) {
  // A few bytes of input could otherwise fill the disk.
  const std::string unpacked = root_.Join("unpacked.arh");
  const std::string literals = Tokens(10, 0).Literals(std::string(1 << 20, 'L')).Bytes();
  Tokens runs(10, 0);
  // 100,000 runs of 250 make 25,000,000 bytes from three bytes of input each.
  for (int i = 0; i < 100000; ++i) runs.Run('R', 250);
  for (const std::string& stream : {literals, runs.Bytes()}) {
    root_.Write("pkg.apk", stream);
    EXPECT_EQ(UnpackCompressedArchive(archive_, unpacked), APK_ERR_IO);
    EXPECT_EQ(Message(), "Incomplete archive!");
    EXPECT_LE(ReadWholeFile(unpacked).size(), 10u);
  }
}

TEST_F(ArchiveTest, UnpackingWantsItsMagic) {
  const std::string unpacked = root_.Join("unpacked.arh");
  // One has a wrong fourth letter, the other ends before the magic does.
  for (const std::string& bytes : {std::string("ARPX\1\0\0\0\0x"), std::string("AR")}) {
    root_.Write("pkg.apk", bytes);
    EXPECT_EQ(UnpackCompressedArchive(archive_, unpacked), APK_ERR_FORMAT);
    EXPECT_EQ(Message(), "Not a valid archive: " + archive_ + "\n");
  }
  RemoveFile(archive_);
  EXPECT_EQ(UnpackCompressedArchive(archive_, unpacked), APK_ERR_OPEN);
  EXPECT_EQ(Message(), "Can't read " + archive_ + "\n");
  // The archive is still missing, yet the message names the output: failure to create that is
  // reported first.
  EXPECT_EQ(UnpackCompressedArchive(archive_, root_.Join("no\\such\\folder\\x.arh")), APK_ERR_OPEN);
  EXPECT_EQ(Message(), "Can't write " + root_.Join("no\\such\\folder\\x.arh") + "\n");
}

class TightDiskSpace : public DiskSpace {
 public:
  bool FreeBytes(const std::string&, uint64_t& bytes) override {
    bytes = 10999999;
    return true;
  }
};

TEST_F(ArchiveTest, UnpackingAsksForRoomForTwoCopies) {
  TightDiskSpace space;
  ScopedSeam<DiskSpace> useSpace(space);
  // 2 x 5,000,000 + 1,000,000 bytes needed, one more than there is; shown as
  // (11,000,000 + 500,000) >> 20 megabytes.
  EXPECT_EQ(Extract(Tokens(5000000, 0).Bytes()), APK_ERR_MEMORY);
  EXPECT_EQ(Message(), "At least 10 megabytes of free disk space required!");
  EXPECT_FALSE(PathExists(target_ + "\\_temp.arh"));
  // One byte less announced needs 10,999,998 bytes, which fits. Unpacking then starts and fails
  // because the stream holds no tokens.
  EXPECT_EQ(Extract(Tokens(4999999, 0).Bytes()), APK_ERR_IO);
  EXPECT_EQ(Message(), "Incomplete archive!");
}

}  // namespace
