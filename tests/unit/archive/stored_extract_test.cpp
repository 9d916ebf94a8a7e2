/*
 * Builds small uncompressed archives in memory, unpacks them into temporary folders and checks
 * what reaches the disk, the message box, the error log and the return code. The archives come
 * from fixture builders that let a test overrule single table fields, which is how damaged input
 * is made. The tests share the fixture's root, target and work folders and its recorded boxes, so
 * those that run several archives in a loop clear the boxes before each one. Later tests swap in a
 * fake disk, take away the current folder, or check entry names alone, without an archive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/apk_extract.h"
#include "archive_test_support.h"
#include "platform/binary_file.h"
#include "platform/disk_space.h"

namespace {

using apk_fixture::Entry;
using apk_fixture::File;
using apk_fixture::Stored;

// A failed query is reported with the path and the test runs on. EXPECT is needed here: a failing
// ASSERT returns without a value, so it cannot stand in a function that returns one. Times are
// seconds since 1970.
int64_t ModifyTime(const std::string& path) {
  int64_t access = 0, modify = 0;
  EXPECT_TRUE(GetFileTimes(path, access, modify)) << path;
  return modify;
}

int64_t AccessTime(const std::string& path) {
  int64_t access = 0, modify = 0;
  EXPECT_TRUE(GetFileTimes(path, access, modify)) << path;
  return access;
}

TEST_F(ArchiveTest, ExtractsFilesFoldersAndTimes) {
  Entry deep = File("a\\b\\c.txt", "deep file");
  // The two times differ, so setting them the wrong way round would fail the checks below.
  deep.accessTime = 946684800;  // 2000-01-01
  deep.modifyTime = 315532800;  // 1980-01-01
  Entry empty = File("empty.dat", "");
  const std::string big = apk_fixture::Noise(100000, 7);  // several blocks
  ASSERT_EQ(Extract(Stored({deep, File("top.txt", "top"), empty, File("a\\big.bin", big)})), APK_OK)
      << Message();
  EXPECT_TRUE(boxes_.shown.empty());
  // Times first: reading a file may move its access time.
  EXPECT_EQ(ModifyTime(target_ + "\\a\\b\\c.txt"), 315532800);
  EXPECT_EQ(AccessTime(target_ + "\\a\\b\\c.txt"), 946684800);
  // This entry was given no times above, so the number is the fixture's default. It shows that a
  // file gets its own entry's time and not that of the file before it.
  EXPECT_EQ(ModifyTime(target_ + "\\empty.dat"), 1100000000);
  EXPECT_EQ(Out("a\\b\\c.txt"), "deep file");
  EXPECT_EQ(Out("top.txt"), "top");
  // An entry without data must still make its file, so existence is checked apart from the
  // contents.
  EXPECT_TRUE(InOut("empty.dat"));
  EXPECT_EQ(Out("empty.dat"), "");
  EXPECT_EQ(Out("a\\big.bin"), big);
  EXPECT_EQ(Names(target_), (std::vector<std::string>{"a", "empty.dat", "top.txt"}));
  EXPECT_EQ(Log(), "");
}

TEST_F(ArchiveTest, FindsDataAnywhereAndTakesSizesOfZeroOrLessAsEmpty) {
  // Data in reverse order, one entry sharing another's bytes, one negative size.
  std::vector<Entry> entries = {File("one", ""), File("two", ""), File("none", "")};
  // Built here to learn the length: offsets count from the start of the archive, and the changes
  // below touch only fixed-size fields, so the second build is just as long and base is where the
  // appended bytes begin.
  std::string archive = Stored(entries);
  const int32_t base = static_cast<int32_t>(archive.size());
  archive += "SECONDFIRST";
  // "SECOND" has six letters, so "FIRST" starts at base + 6 and takes 5 bytes. Entry "two" takes
  // all 11 bytes from base and so overlaps it.
  entries[0].setOffset = true, entries[0].offset = base + 6, entries[0].setSize = true,
  entries[0].size = 5;
  entries[1].setOffset = true, entries[1].offset = base, entries[1].setSize = true,
  entries[1].size = 11;
  // The offset is a valid one, so the negative size alone decides: the entry becomes an empty
  // file, not a failure.
  entries[2].setOffset = true, entries[2].offset = base, entries[2].setSize = true,
  entries[2].size = -7;
  // The total of 16 is 5 + 11: bytes that two entries share count twice, and the negative size
  // adds nothing.
  ASSERT_EQ(Extract(Stored(entries, apk_fixture::kTrue, 16) + "SECONDFIRST"), APK_OK) << Message();
  EXPECT_EQ(Out("one"), "FIRST");
  EXPECT_EQ(Out("two"), "SECONDFIRST");
  EXPECT_EQ(Out("none"), "");
}

TEST_F(ArchiveTest, ExtractsIntoAnExistingFolderWithATrailingBackslash) {
  root_.Write("out\\old.txt", "old content that is longer");
  root_.Write("out\\keep.txt", "kept");
  // The comma operator writes the package first and then yields archive_ as the first argument, so
  // the archive is on disk before the extraction starts.
  ASSERT_EQ(ExtractFile((root_.Write("pkg.apk", Stored({File("old.txt", "new")})), archive_),
                        target_ + "\\"),
            APK_OK);
  EXPECT_EQ(Out("old.txt"), "new");
  EXPECT_EQ(Out("keep.txt"), "kept");
}

struct FailureCase {
  const char* what;
  std::string archive;  // empty: no archive file at all
  std::string message;  // "%A" stands for the archive's path, "%T" for the target's
  int32_t code;
};

// Each search starts again at the front of the text, so a path must not contain the marker it
// replaces, or the loop would not end. Archive paths go in first, and a "%T" inside one would be
// replaced as well.
std::string Expand(std::string text, const std::string& archive, const std::string& target) {
  for (std::string::size_type at; (at = text.find("%A")) != std::string::npos;)
    text.replace(at, 2, archive);
  for (std::string::size_type at; (at = text.find("%T")) != std::string::npos;)
    text.replace(at, 2, target);
  return text;
}

// Changes only the length stated in the table; the name itself stays, so the two can contradict
// each other.
Entry WithNameLength(Entry e, int32_t length) {
  e.setNameLength = true;
  e.nameLength = length;
  return e;
}

// Pairs each archive with the exact text and code its failure must give. The cuts follow the
// layout: a 12-byte header, 20 bytes per table entry, then the names. Thus 10 bytes end inside the
// header, 40 end inside a table of two entries that needs 12 + 2 * 20 = 52, and 12 + 20 + 3 = 35
// end inside the first name. The name of 500 characters is within the limit for names, but the
// whole path is not once the target folder stands before it.
std::vector<FailureCase> FailureCases() {
  const std::string ok = Stored({File("x.txt", "data")});
  // Leaves out the zero byte that ends a name. The message still has to show the name as "last".
  Entry noZero = File("last", "");
  noZero.noZero = true;
  Entry badOffset = File("x.txt", "data");
  badOffset.setOffset = true, badOffset.offset = -1;
  // "data" has 4 bytes, so a size of 5 reaches just one byte past the end of the archive.
  Entry pastEnd = File("x.txt", "data");
  pastEnd.setSize = true, pastEnd.size = 5;
  return {
      {"no archive", "", "Can't read %A\n", APK_ERR_OPEN},
      {"shorter than the magic", "TOM", "i/o error in file %A\n", APK_ERR_IO},
      {"wrong magic", "TOMB" + ok.substr(4), "Incorrect archive header", APK_ERR_FORMAT},
      {"header cut", ok.substr(0, 10), "i/o error in file %A\n", APK_ERR_IO},
      {"no entries", Stored({}, 0), "Invalid nr of files in archive", APK_ERR_FORMAT},
      {"1025 entries", Stored({File("x", "")}, 1025), "Invalid nr of files in archive",
       APK_ERR_FORMAT},
      {"negative count", Stored({File("x", "")}, INT32_MIN), "Invalid nr of files in archive",
       APK_ERR_FORMAT},
      {"table cut", Stored({File("x", "")}, 2).substr(0, 40), "i/o error in file %A\n", APK_ERR_IO},
      {"names cut", ok.substr(0, 12 + 20 + 3), "i/o error in file %A\n", APK_ERR_IO},
      {"long name cut", Stored({WithNameLength(File("x", ""), 100000)}), "i/o error in file %A\n",
       APK_ERR_IO},
      {"dot-dot", Stored({File("..\\evil.txt", "x")}), "Can't write %T\\..\\evil.txt\n",
       APK_ERR_OPEN},
      {"dot-dot inside", Stored({File("a\\..\\..\\evil.txt", "x")}),
       "Can't write %T\\a\\..\\..\\evil.txt\n", APK_ERR_OPEN},
      {"dot-dot with slashes", Stored({File("a/../../evil.txt", "x")}),
       "Can't write %T\\a/../../evil.txt\n", APK_ERR_OPEN},
      {"dot-dot alone", Stored({File("..", "x")}), "Can't write %T\\..\n", APK_ERR_OPEN},
      // Windows drops a path's trailing dots and blanks: no such names.
      {"dot-dot blank", Stored({File(".. \\evil.txt", "x")}), "Can't write %T\\.. \\evil.txt\n",
       APK_ERR_OPEN},
      {"three dots", Stored({File("a\\...\\evil.txt", "x")}), "Can't write %T\\a\\...\\evil.txt\n",
       APK_ERR_OPEN},
      {"leading backslash", Stored({File("\\abs.txt", "x")}), "Can't write %T\\\\abs.txt\n",
       APK_ERR_OPEN},
      {"leading slash", Stored({File("/abs.txt", "x")}), "Can't write %T\\/abs.txt\n",
       APK_ERR_OPEN},
      {"drive letter", Stored({File("c:evil.txt", "x")}), "Can't write %T\\c:evil.txt\n",
       APK_ERR_OPEN},
      {"name length 0", Stored({WithNameLength(File("", ""), 0)}), "Can't write %T\\\n",
       APK_ERR_OPEN},
      {"negative name length", Stored({WithNameLength(File("", ""), -5)}), "Can't write %T\\\n",
       APK_ERR_OPEN},
      {"name over 512", Stored({File(std::string(600, 'n'), "")}),
       "Can't write %T\\" + std::string(512, 'n') + "\n", APK_ERR_OPEN},
      {"name without its zero", Stored({noZero}), "Can't write %T\\last\n", APK_ERR_OPEN},
      {"path over 512", Stored({File(std::string(500, 'p'), "")}),
       "Can't write %T\\" + std::string(500, 'p') + "\n", APK_ERR_OPEN},
      {"name is a folder", Stored({File("sub\\x", ""), File("sub", "")}), "Can't write %T\\sub\n",
       APK_ERR_OPEN},
      // Windows opens the device, whatever the folder and the extension.
      {"device", Stored({File("aux.txt", "x")}), "Can't write %T\\aux.txt\n", APK_ERR_OPEN},
      {"device as a folder", Stored({File("sub\\NUL\\x", "x")}), "Can't write %T\\sub\\NUL\\x\n",
       APK_ERR_OPEN},
      {"device with a blank", Stored({File("Lpt9 .log", "x")}), "Can't write %T\\Lpt9 .log\n",
       APK_ERR_OPEN},
      // NTFS takes what follows a colon for a stream of the file, hidden from the user.
      {"colon", Stored({File("ab:c", "x")}), "Can't write %T\\ab:c\n", APK_ERR_OPEN},
      {"negative offset", Stored({badOffset}), "Seek error", APK_ERR_IO},
      {"data past the end", Stored({pastEnd}), "i/o error in file %A\n", APK_ERR_IO},
  };
}

TEST_F(ArchiveTest, EveryFailureIsShownLoggedAndReturned) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.what);
    TempFolder fresh;  // each case from nothing
    // Gives the removal below a file to remove. A case with an empty archive string then finds no
    // file at all, rather than one of zero bytes.
    root_.Write("pkg.apk", "");
    RemoveFile(archive_);
    if (!c.archive.empty()) root_.Write("pkg.apk", c.archive);
    // Messages are appended to the log, so the last case's text would otherwise stand before this
    // one's in the comparison below.
    RemoveFile(work_ + "\\errors.txt");
    boxes_.shown.clear();
    const std::string target = fresh.Join("out");
    EXPECT_EQ(ExtractFile(archive_, target), c.code);
    const std::string expected = Expand(c.message, archive_, target);
    // An ASSERT, because the checks after it index the first box. Exactly one box also means that
    // no failure is shown twice.
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, expected);
    EXPECT_EQ(boxes_.shown[0].caption, "Error!");
    EXPECT_EQ(boxes_.shown[0].style, BOX_OK | BOX_ICONWARNING);
    EXPECT_EQ(Log(), expected);
    // Nothing lands beside the target, whatever the names say.
    const std::vector<std::string> beside = Names(fresh.Path());
    // Both outcomes are right: a failure found before the folder is made leaves nothing, a later
    // one leaves only "out". Any other name here would be an entry that got out of the target.
    EXPECT_TRUE(beside.empty() || beside == std::vector<std::string>{"out"});
  }
}

// A cut archive, or a table that points past its end, is found before the
// first file is opened: a file of the same name in the target is not emptied.
TEST_F(ArchiveTest, DataOutsideTheArchiveChangesNoFile) {
  const std::string archive = Stored({File("new.txt", "first"), File("keep.txt", "second")});
  Entry outside = File("keep.txt", "second");
  // An offset equal to the archive's size points just behind its last byte, so none of the six
  // bytes of "second" are there.
  outside.setOffset = true, outside.offset = static_cast<int32_t>(archive.size());
  std::vector<std::string> damaged;
  // "first" and "second" make 11 bytes of data, and the cuts run from one missing byte to all 11.
  // With up to 6 gone, "first" is still whole, yet the extraction must fail before writing it.
  for (size_t cut = archive.size() - 1; cut >= archive.size() - 11; --cut)
    damaged.push_back(archive.substr(0, cut));
  damaged.push_back(Stored({File("new.txt", "first"), outside}));
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes.size());
    TempFolder fresh;
    const std::string target = fresh.Join("out");
    fresh.Write("out\\keep.txt", "precious");
    root_.Write("pkg.apk", bytes);
    boxes_.shown.clear();
    EXPECT_EQ(ExtractFile(archive_, target), APK_ERR_IO);
    EXPECT_EQ(Message(), "i/o error in file " + archive_ + "\n");
    EXPECT_EQ(ReadWholeFile(target + "\\keep.txt"), "precious");
    // new.txt must be absent too, even from the archives that hold all of its data.
    EXPECT_EQ(Names(target), std::vector<std::string>{"keep.txt"});
  }
}

TEST_F(ArchiveTest, FoldersOfNamesWithDotsBeforeASeparatorCanBeRemovedAgain) {
  // Asked for "a..\" (or "a../"), Wine makes a folder "a." that no call finds
  // again: the extraction must leave nothing that the install cannot remove. A
  // run of backslashes still makes its folder.
  const std::vector<Entry> entries = {File("e\\\\f\\g.txt", "3"), File("a..\\\\b.txt", "1"),
                                      File("c../\\d.txt", "2")};
  // The result is left unchecked, because the test is about what stays on disk: the first entry
  // must be written, and the whole tree must be removable whatever became of the other two.
  Extract(Stored(entries));
  EXPECT_EQ(Out("e\\f\\g.txt"), "3");
  RemoveTree(target_);
  EXPECT_FALSE(PathExists(target_));
}

TEST_F(ArchiveTest, ACountOutOfRangeFailsBeforeAnythingIsMade) {
  EXPECT_EQ(Extract(Stored({File("x", "")}, 1025)), APK_ERR_FORMAT);
  // The count is checked before the target folder is made, so a refused archive leaves not even an
  // empty folder.
  EXPECT_FALSE(PathExists(target_));
}

TEST_F(ArchiveTest, FilesBeforeAFailureStayAndLogsRunOn) {
  EXPECT_EQ(Extract(Stored({File("first.txt", "1"), File("..\\second.txt", "2")})), APK_ERR_OPEN);
  EXPECT_EQ(Out("first.txt"), "1");
  // The target is the folder "out" below the root, so "..\\second.txt" would have landed in the
  // root itself.
  EXPECT_FALSE(PathExists(root_.Join("second.txt")));
  EXPECT_EQ(Extract(Stored({File("x", "")}, 0)), APK_ERR_FORMAT);
  // Messages are appended exactly as they read, line feed or not.
  EXPECT_EQ(Log(), "Can't write " + target_ + "\\..\\second.txt\nInvalid nr of files in archive");
}

TEST_F(ArchiveTest, ATargetPathAtTheLimitIsRefused) {
  // With its backslash the folder reaches 512 characters.
  const std::string target = target_ + std::string(511 - target_.size(), 't');
  root_.Write("pkg.apk", Stored({File("x", "")}));
  EXPECT_EQ(ExtractFile(archive_, target), APK_ERR_OPEN);
  EXPECT_EQ(Message(), "Can't write " + target + "\\\n");
  EXPECT_FALSE(PathExists(target));
}

// Reports what the drive has, and which folder was asked about.
class FixedDiskSpace : public DiskSpace {
 public:
  // The folder is recorded and bytes is filled in even when known is false, so a caller has to go
  // by the return value.
  bool FreeBytes(const std::string& folder, uint64_t& bytes) override {
    asked.push_back(folder);
    bytes = free;
    return known;
  }
  uint64_t free = 0;
  // False plays a drive whose free space cannot be found out.
  bool known = true;
  std::vector<std::string> asked;
};

TEST_F(ArchiveTest, RefusesWhenTheDriveLacksRoom) {
  FixedDiskSpace space;
  ScopedSeam<DiskSpace> useSpace(space);
  // totalSize 3,000,000 and two entries: 3,000,000 + 8,192 + 1,000,000 bytes
  // are needed; the figure adds the total and 500,000 again.
  const std::string archive = Stored({File("a", "1"), File("b", "2")}, apk_fixture::kTrue, 3000000);
  // 4096 bytes are allowed for each entry on top of its data, which gives 4,008,192 here. One byte
  // less must be refused, and exactly this many must do.
  const int64_t needed = 3000000 + 2 * 4096 + 1000000;
  space.free = static_cast<uint64_t>(needed - 1);
  EXPECT_EQ(Extract(archive), APK_ERR_MEMORY);
  // The shift turns bytes into whole megabytes, rounding down: 4,008,192 + 3,500,000 = 7,508,192
  // bytes are shown as 7.
  EXPECT_EQ(Message(), "At least " + std::to_string((needed + 3000000 + 500000) >> 20) +
                           " megabytes of free disk space required!");
  EXPECT_EQ(Log(), Message());
  EXPECT_FALSE(InOut("a"));
  ASSERT_FALSE(space.asked.empty());
  EXPECT_EQ(space.asked.back(), target_ + "\\");

  boxes_.shown.clear();
  space.free = static_cast<uint64_t>(needed);
  EXPECT_EQ(Extract(archive), APK_OK) << Message();
  // Unknown free space is no reason to refuse, even though the figure handed back is 0.
  space.known = false;
  space.free = 0;
  EXPECT_EQ(Extract(archive), APK_OK) << Message();
}

TEST_F(ArchiveTest, TheFreeSpaceOfAFolderStillToBeMadeIsItsDrives) {
  uint64_t bytes = 0;
  // None of these three folders exists, so the answer has to come from the drive they would be
  // made on.
  EXPECT_TRUE(FreeBytesOnDrive(root_.Join("not\\yet\\there"), bytes));
  EXPECT_GT(bytes, 0u);
}

TEST_F(ArchiveTest, AnUnknownCurrentFolderStopsEverything) {
  // Only where a current folder can be removed from under the process.
  TempFolder doomed;
  std::string before;
  ASSERT_TRUE(GetCurrentFolder(before));
  ASSERT_TRUE(SetCurrentFolder(doomed.Path()));
  // Some systems refuse to remove a folder that is a process's current one. The test is then
  // skipped, not failed.
  const bool removed = RemoveFolder(doomed.Path());
  int32_t result = APK_OK;
  if (removed) result = ExtractApk(archive_, target_);
  // Goes back before any check or the skip, which returns at once: later tests would otherwise
  // inherit a current folder that is gone.
  SetCurrentFolder(before);
  if (!removed) GTEST_SKIP() << "the current folder cannot be removed here";
  EXPECT_EQ(result, APK_ERR_IO);
  EXPECT_EQ(Message(), "Cannot determine current directory");
  EXPECT_FALSE(PathExists(target_));
}

// Both slashes separate parts, and each part is judged alone. A part of only dots and blanks with
// two or more dots is refused, while a single dot passes. Device names are refused in any case,
// with an extension or trailing blanks, and as a folder too; "com10", "lpt" and "nul_" merely
// resemble them and pass.
TEST(IsSafeEntryName, KeepsNamesBelowTheTargetFolder) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {
      {"palm\\game.prc", true},
      {".hidden", true},
      {"a.b..c", true},
      {"..config", true},
      {".", true},
      {"a\\.\\b", true},
      {"console.txt", true},
      {"com10", true},
      {"lpt", true},
      {"nul_", true},
      {"con", false},
      {"CON", false},
      {"Aux.txt", false},
      {"prn.tar.gz", false},
      {"nul \\x", false},
      {"a\\com1", false},
      {"a/LPT1.doc/b", false},
      {"com9", false},
      {"ab:c", false},
      {"a\\b:", false},
      {"..", false},
      {"a\\..", false},
      {"...", false},
      {".. ", false},
      {" ..\\x", false},
      {". .\\x", false},
      {"a/../b", false},
      {"\\x", false},
      {"C:x", false},
      {"", false},
  };
  // The brackets make blanks at the ends of a name visible when a case fails.
  for (const Case& c : cases) EXPECT_EQ(IsSafeEntryName(c.name), c.safe) << "[" << c.name << "]";
}

}  // namespace
