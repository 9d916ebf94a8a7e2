#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/binary_file.h"
#include "platform/file_system.h"
#include "support/find_names.h"
#include "support/temp_folder.h"

// The file search as the distribution check meets it. The same table runs
// natively and under Wine, where FindFirstFileA answers: the native search
// must give what Windows gives.

namespace {

TEST(FileSearch, FindsWhatWindowsFinds) {
  TempFolder root;
  // Made out of order, so that a search that gives the disk's order shows it.
  root.Write("Zed.txt", "");
  root.Write("noext", "");
  root.Write("Game.apk", "");
  root.Write("_under", "");
  root.Write("alpha.SIS", "");
  root.MakeSubfolder("Palm\\Empty");
  root.Write("Palm\\Chess\\chess.prc", "");
  const std::string r = root.Path() + "\\";

  struct Case {
    const char* pattern;
    std::vector<std::string> expected;
  } cases[] = {
      // Every name, in Windows' order: dots first, then letters folded to capitals.
      {"*", {".", "..", "alpha.SIS", "Game.apk", "noext", "Palm", "Zed.txt", "_under"}},
      {"*.*", {".", "..", "alpha.SIS", "Game.apk", "noext", "Palm", "Zed.txt", "_under"}},
      // Letters in any case, in the name and in the folders on the way.
      {"GAME.APK", {"Game.apk"}},
      {"ALPHA.sis", {"alpha.SIS"}},
      {"palm\\CHESS\\*.*", {".", "..", "chess.prc"}},
      {"PALM", {"Palm"}},
      // Dots and stars at the end also match the end of a name without a dot.
      {"noext*.*", {"noext"}},
      {"noext.*", {"noext"}},
      {"no?xt", {"noext"}},
      {"Game.apk.", {"Game.apk"}},
      {"Game.", {}},
      {"*.apk", {"Game.apk"}},
      {"a*.s?s", {"alpha.SIS"}},
      {"?", {"."}},
      // An empty folder is found by its "." entry; a file is no folder.
      {"Palm\\Empty\\*.*", {".", ".."}},
      {"noext\\*.*", {}},
      {"missing\\*.*", {}},
      {"Palm\\", {}},
      // Either slash separates folders.
      {"Palm/Chess/chess.prc", {"chess.prc"}},
      {"palm\\chess/*.PRC", {"chess.prc"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindNames(r + c.pattern), c.expected) << c.pattern;
  }
  for (const FindEntry& entry : FindEntries(r + "Palm\\*")) {
    EXPECT_TRUE(entry.isFolder) << entry.name;
  }
}

TEST(BinaryFileLength, GrowsWithWhatIsWritten) {
  TempFolder root;
  BinaryFile file;
  ASSERT_TRUE(file.Create(root.Join("report.txt")));
  EXPECT_EQ(file.GetLength(), 0);
  ASSERT_TRUE(file.Write("Checking\r\n", 10));
  EXPECT_EQ(file.GetLength(), 10);
  ASSERT_TRUE(file.Write("All OK.\r\n", 9));
  EXPECT_EQ(file.GetLength(), 19);
  EXPECT_FALSE(file.WriteFailed());
  ASSERT_TRUE(file.Close());

  // Created again, the old text is gone.
  ASSERT_TRUE(file.Create(root.Join("REPORT.TXT")));
  EXPECT_EQ(file.GetLength(), 0);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(ReadWholeFile(root.Join("report.txt")), "");
}

TEST(BinaryFileLength, AWriteThatFailsIsRemembered) {
  TempFolder root;
  root.Write("r.txt", "old");
  BinaryFile file;
  ASSERT_TRUE(file.OpenForReading(root.Join("r.txt")));
  EXPECT_FALSE(file.Write("x", 1));  // opened for reading only
  EXPECT_TRUE(file.WriteFailed());
  EXPECT_TRUE(file.Write("", 0));  // nothing asked, nothing failed; the mark stays
  EXPECT_TRUE(file.WriteFailed());
  ASSERT_TRUE(file.Create(root.Join("r.txt")));
  EXPECT_FALSE(file.WriteFailed());
}

}  // namespace
