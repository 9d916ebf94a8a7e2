/*
 * Follows a folder tree through the whole chain: CollectArchiveSources lists its files,
 * BuildStoredArchive packs them, and CompressArchive shrinks the result. Each step takes what the
 * one before produced, so the steps are asserted and not merely expected. The archives are then
 * extracted or listed and compared with the files on disk. Failures come back as a code or false
 * together with a message string, and the listing is also fed short damaged archives built by
 * hand.
 */
#include "archive/apk_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/apk_compressor.h"
#include "archive/apk_directory.h"
#include "archive_test_support.h"
#include "platform/binary_file.h"

namespace {

// Writes the file again, giving it the time.
void WriteWithTime(const std::string& path, const std::string& content, int64_t seconds) {
  // The time is set after the content, because writing would move it again. An ASSERT leaves just
  // this helper; the calling test goes on.
  BinaryFile writer;
  ASSERT_TRUE(writer.Create(path));
  ASSERT_TRUE(writer.Write(content.data(), content.size()));
  ASSERT_TRUE(writer.SetTimes(seconds, seconds));
}

class WriterTest : public ArchiveTest {
 protected:
  // The files are created out of order, with upper and lower case, nested folders and an empty
  // file, so that the sorting and the paths are put to the test.
  void MakeTree() {
    tree_ = root_.MakeSubfolder("tree");
    root_.Write("tree\\b.txt", "bee");
    root_.Write("tree\\a\\z.bin", apk_fixture::Noise(70000, 5));
    root_.Write("tree\\a\\deep\\y.txt", std::string(100000, 'y'));
    root_.Write("tree\\A.txt", "upper");
    root_.Write("tree\\empty", "");
    // b.txt is written a second time to give it a known time, which the collecting test looks for.
    WriteWithTime(tree_ + "\\b.txt", "bee", 1234567890);
  }
  std::string tree_;
};

TEST_F(WriterTest, CollectsEveryFileInByteOrderWithItsTimes) {
  MakeTree();
  std::vector<ArchiveSource> sources;
  std::string message;
  ASSERT_TRUE(CollectArchiveSources(tree_, sources, message)) << message;
  std::vector<std::string> names;
  for (const ArchiveSource& source : sources) names.push_back(source.name);
  // Byte order puts 'A' (65) before 'a' (97) and "a\deep" before "a\z". Folders have no entries of
  // their own; they appear within the names. b.txt is therefore element 3.
  EXPECT_EQ(names,
            (std::vector<std::string>{"A.txt", "a\\deep\\y.txt", "a\\z.bin", "b.txt", "empty"}));
  EXPECT_EQ(sources[3].modifyTime, 1234567890);
  EXPECT_EQ(sources[3].path, tree_ + "\\b.txt");
}

TEST_F(WriterTest, RefusesWhatTheFormatCannotHold) {
  std::vector<ArchiveSource> sources;
  std::string message;
  // An existing folder without files and a missing folder both fail, but with different messages.
  EXPECT_FALSE(CollectArchiveSources(root_.MakeSubfolder("nothing"), sources, message));
  EXPECT_EQ(message, "No files below " + root_.Join("nothing"));
  EXPECT_FALSE(CollectArchiveSources(root_.Join("missing"), sources, message));
  // With the system's reason after the path.
  EXPECT_EQ(message.rfind("Cannot read folder " + root_.Join("missing") + " (", 0), 0u) << message;
  // The reason between the brackets is the system's own wording, so just the start and the closing
  // bracket are checked.
  EXPECT_EQ(message.back(), ')');
  // Counts from 0 to 1024 inclusive, which makes 1025 files, one more than an archive may hold.
  for (int i = 0; i <= 1024; ++i) root_.Write("many\\" + std::to_string(i), "");
  EXPECT_FALSE(CollectArchiveSources(root_.Join("many"), sources, message));
  EXPECT_EQ(message, "More than 1024 files below " + root_.Join("many"));
}

TEST_F(WriterTest, BothVariantsExtractByteForByte) {
  MakeTree();
  std::vector<ArchiveSource> sources;
  std::string stored, message;
  ASSERT_TRUE(CollectArchiveSources(tree_, sources, message)) << message;
  ASSERT_TRUE(BuildStoredArchive(sources, stored, message)) << message;
  const std::string compressed =
      CompressArchive(reinterpret_cast<const unsigned char*>(stored.data()), stored.size());
  // The tree holds 70000 bytes of noise, which hardly shrink, and 100000 times 'y', which nearly
  // vanish. About 70000 of 170000 remain, below the half of 85000.
  EXPECT_LT(compressed.size(), stored.size() / 2);
  for (const std::string& archive : {stored, compressed}) {
    ASSERT_EQ(Extract(archive), APK_OK) << Message();
    for (const ArchiveSource& source : sources) {
      SCOPED_TRACE(source.name);
      int64_t access = 0, modify = 0;
      ASSERT_TRUE(GetFileTimes(target_ + "\\" + source.name, access, modify));
      // The time in the archive has to be restored on the extracted file, not just its content.
      EXPECT_EQ(modify, source.modifyTime);
      EXPECT_TRUE(Out(source.name) == ReadWholeFile(source.path));
    }
    // Without this the second variant could pass on files left by the first.
    RemoveTree(target_);
  }
}

TEST_F(WriterTest, ListsBothVariantsAlike) {
  MakeTree();
  std::vector<ArchiveSource> sources;
  std::string stored, message;
  ASSERT_TRUE(CollectArchiveSources(tree_, sources, message));
  ASSERT_TRUE(BuildStoredArchive(sources, stored, message));
  std::string compressed =
      CompressArchive(reinterpret_cast<const unsigned char*>(stored.data()), stored.size());
  // Only the start is decoded: a broken end does not stop the listing.
  compressed += std::string("\xFF\xFF\xFF\xFF", 4);
  compressed[8] = '\xFF';

  ApkDirectory fromStored, fromCompressed;
  root_.Write("s.apk", stored);
  root_.Write("c.apk", compressed);
  ASSERT_EQ(ReadApkDirectory(root_.Join("s.apk"), fromStored, message), APK_OK) << message;
  EXPECT_FALSE(fromStored.compressed);
  // The sizes must agree before the loop uses one index for both lists.
  ASSERT_EQ(fromStored.entries.size(), sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    EXPECT_EQ(fromStored.entries[i].name, sources[i].name);
    EXPECT_EQ(fromStored.entries[i].modifyTime, sources[i].modifyTime);
    EXPECT_EQ(fromStored.entries[i].dataSize,
              static_cast<int32_t>(ReadWholeFile(sources[i].path).size()));
  }
  const std::string original = compressed;
  compressed =
      CompressArchive(reinterpret_cast<const unsigned char*>(stored.data()), stored.size());
  // The cut takes data from the end, while the header, table and names stand at the start, so the
  // listing still succeeds.
  compressed.resize(compressed.size() - 1000);  // the data cut short
  root_.Write("c.apk", compressed);
  ASSERT_EQ(ReadApkDirectory(root_.Join("c.apk"), fromCompressed, message), APK_OK) << message;
  EXPECT_TRUE(fromCompressed.compressed);
  ASSERT_EQ(fromCompressed.entries.size(), fromStored.entries.size());
  // The offsets agree because they count within the stored archive, also when that is packed
  // inside a compressed one.
  for (size_t i = 0; i < sources.size(); ++i) {
    EXPECT_EQ(fromCompressed.entries[i].name, fromStored.entries[i].name);
    EXPECT_EQ(fromCompressed.entries[i].dataOffset, fromStored.entries[i].dataOffset);
  }
}

TEST_F(WriterTest, ListingFailuresGiveTheExtractionsMessages) {
  // The cases separate wrong content from missing content: "TOMB" is a whole but wrong header, a
  // format error, while "TOM" ends too soon, an i/o error. An archive that announces two entries
  // and holds one also runs out while being read.
  struct Case {
    std::string bytes;
    std::string message;
    int32_t code;
  } cases[] = {
      {"TOMB", "Incorrect archive header", APK_ERR_FORMAT},
      {"TOM", "i/o error in file %A\n", APK_ERR_IO},
      {apk_fixture::Stored({}, 0), "Invalid nr of files in archive", APK_ERR_FORMAT},
      {apk_fixture::Stored({apk_fixture::File("x", "")}, 2), "i/o error in file %A\n", APK_ERR_IO},
      {apk_fixture::Tokens(40, 0).Literals("TOMA").Bytes(), "Incomplete archive!", APK_ERR_IO},
      {apk_fixture::Tokens(40, 0).Literals("TOMA").Copy(1, 2, 3).Bytes(),
       "Bad escape sequence in %A", APK_ERR_FORMAT},
      {apk_fixture::Tokens(40, 0).Literals("TOMX").Bytes(), "Incorrect archive header",
       APK_ERR_FORMAT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    root_.Write("x.apk", c.bytes);
    ApkDirectory directory;
    std::string message;
    EXPECT_EQ(ReadApkDirectory(root_.Join("x.apk"), directory, message), c.code);
    std::string expected = c.message;
    // A few messages name the archive. The check for npos is needed because replace throws when
    // its position lies past the end.
    if (expected.find("%A") != std::string::npos)
      expected.replace(expected.find("%A"), 2, root_.Join("x.apk"));
    EXPECT_EQ(message, expected);
  }
  ApkDirectory directory;
  std::string message;
  EXPECT_EQ(ReadApkDirectory(root_.Join("gone.apk"), directory, message), APK_ERR_OPEN);
  EXPECT_EQ(message, "Can't read " + root_.Join("gone.apk") + "\n");
  // The boxes are not cleared in this test, so this covers the cases above too: a listing reports
  // through its message and opens no box.
  EXPECT_TRUE(boxes_.shown.empty());
}

}  // namespace
