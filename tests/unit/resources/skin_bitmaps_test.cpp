/*
 * Checks how ResourceConfig fills its thirteen bitmap slots and how a menu folder replaces some of
 * them. The tests write bitmaps of known widths, call LoadSkinBitmaps and, for replacements,
 * LoadScriptBitmaps after it, and tell from the width in a slot which file it came from. Both go
 * through the table in order and stop at the first failure, leaving earlier slots filled. The bar
 * alone is shown to have substitutes: a bar.bmp in a folder beside the program, then a built-in
 * picture.
 */
#include <gtest/gtest.h>

#include "resources/resource_config.h"
#include "support/bmp_bytes.h"
#include "support/temp_folder.h"

namespace {

// Each skin bitmap of the test gets a width of its own, so that the test can
// tell which file a slot holds: 10 + index, and 40 + index for replacements.
class SkinFolder : public ::testing::Test {
 protected:
  // Writes the files whose index is not in leaveOut. It does not delete a file that is already
  // there, but overwrites it, which also repairs one broken by an earlier case.
  void WriteSkin(const std::vector<int>& leaveOut = {}) {
    for (int i = 0; i < SKIN_BITMAP_COUNT; ++i) {
      if (std::find(leaveOut.begin(), leaveOut.end(), i) != leaveOut.end()) continue;
      folder_.Write(std::string("rsc\\") + g_skinBitmapFiles[i], PlainBmp(10 + i, 2));
    }
  }
  // Gives -1 for a slot without a picture, so that a width comparison fails instead of reading
  // through a null pointer.
  int WidthAt(int i) const {
    const SkinBitmap* bitmap = config_.GetBitmap(i);
    return bitmap ? bitmap->GetWidth() : -1;
  }

  TempFolder folder_;
  const std::string exeFolder_ = folder_.Path() + "\\";
  ResourceConfig config_{exeFolder_};
};

TEST_F(SkinFolder, LoadsAllThirteenFromTheResourceFolder) {
  WriteSkin();
  ASSERT_TRUE(config_.LoadSkinBitmaps());
  for (int i = 0; i < SKIN_BITMAP_COUNT; ++i) {
    const SkinBitmap* bitmap = config_.GetBitmap(i);
    ASSERT_NE(bitmap, nullptr) << i;
    EXPECT_EQ(bitmap->GetWidth(), 10 + i) << g_skinBitmapFiles[i];
    EXPECT_EQ(bitmap->GetHeight(), 2) << g_skinBitmapFiles[i];
    EXPECT_EQ(bitmap->m_bBuiltIn, 0) << i;
  }
}

TEST_F(SkinFolder, TheTableKeepsItsFixedOrder) {
  // The SKIN_ numbers are used as indices into this table, so a name moved within it would put its
  // picture into another slot.
  const char* const expected[SKIN_BITMAP_COUNT] = {
      "bcancel.bmp", "bleft.bmp",   "bright.bmp",  "bfinish.bmp", "cbrand.bmp",
      "clogo.bmp",   "slogo.bmp",   "bar.bmp",     "dbg.bmp",     "bcancelf.bmp",
      "bleftf.bmp",  "brightf.bmp", "bfinishf.bmp"};
  for (int i = 0; i < SKIN_BITMAP_COUNT; ++i) EXPECT_STREQ(g_skinBitmapFiles[i], expected[i]) << i;
}

TEST_F(SkinFolder, AMissingBitmapStopsTheLoadingThere) {
  WriteSkin({SKIN_CLOGO});
  EXPECT_FALSE(config_.LoadSkinBitmaps());
  for (int i = 0; i < SKIN_CLOGO; ++i) EXPECT_EQ(WidthAt(i), 10 + i) << i;
  for (int i = SKIN_CLOGO; i < SKIN_BITMAP_COUNT; ++i)
    EXPECT_EQ(config_.GetBitmap(i), nullptr) << i;
  // GetBitmap also answers null for an object that holds no picture. The raw pointers show that
  // the slots after the gap never got an object at all.
  for (int i = SKIN_CLOGO + 1; i < SKIN_BITMAP_COUNT; ++i)
    EXPECT_EQ(config_.m_bitmaps[i], nullptr) << i;
}

TEST_F(SkinFolder, BadBitmapFilesFailTheLoad) {
  // The first 30 bytes of a BMP end inside its info header, which begins after a file header of 14
  // bytes. Cutting 20 bytes off the end takes away pixel data instead.
  const std::string good = PlainBmp(5, 4);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"not a bitmap", "just some text\n"},
      {"empty file", ""},
      {"truncated header", good.substr(0, 30)},
      {"truncated pixels", good.substr(0, good.size() - 20)},
      {"0 x 0", PlainBmp(0, 0)},
  };
  for (const Case& c : cases) {
    // A new configuration for each case, so that no bitmap of an earlier case can remain in a
    // slot.
    ResourceConfig config(exeFolder_);
    WriteSkin();
    folder_.Write("rsc\\slogo.bmp", c.bytes);
    EXPECT_FALSE(config.LoadSkinBitmaps()) << c.what;
    EXPECT_EQ(config.GetBitmap(SKIN_SLOGO), nullptr) << c.what;
    // clogo stands directly before slogo in the table, so its bitmap shows that loading got as far
    // as the bad file.
    EXPECT_NE(config.GetBitmap(SKIN_CLOGO), nullptr) << c.what;
  }
}

TEST_F(SkinFolder, BarFallsBackToAFolderBesideTheProgram) {
  WriteSkin({SKIN_BAR});
  folder_.Write("english\\bar.bmp", PlainBmp(77, 2));
  ASSERT_TRUE(config_.LoadSkinBitmaps());
  EXPECT_EQ(WidthAt(SKIN_BAR), 77);
  EXPECT_EQ(config_.GetBitmap(SKIN_BAR)->m_bBuiltIn, 0);
  // The slot after the bar is filled too: the substitute lets the loading go on.
  EXPECT_EQ(WidthAt(SKIN_DBG), 10 + SKIN_DBG);
}

TEST_F(SkinFolder, BarFallsBackToTheBuiltInPicture) {
  WriteSkin({SKIN_BAR});
  // The folder english exists but has no bar.bmp, so the search there finds nothing and the
  // built-in picture is used.
  folder_.Write("english\\PALM.mnu", "");
  ASSERT_TRUE(config_.LoadSkinBitmaps());
  const SkinBitmap* bar = config_.GetBitmap(SKIN_BAR);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->m_bBuiltIn, 1);
  EXPECT_EQ(bar->GetWidth(), 160);
  EXPECT_EQ(bar->GetHeight(), 320);
  EXPECT_EQ(WidthAt(SKIN_BFINISHF), 10 + SKIN_BFINISHF);
}

// Only a missing bar leads on to the next substitute. One that exists but cannot be read ends the
// loading.
TEST_F(SkinFolder, ABrokenBarBesideTheProgramFailsInsteadOfFallingBack) {
  WriteSkin({SKIN_BAR});
  folder_.Write("english\\bar.bmp", "broken");
  EXPECT_FALSE(config_.LoadSkinBitmaps());
  EXPECT_EQ(config_.GetBitmap(SKIN_BAR), nullptr);
}

TEST_F(SkinFolder, TheMenuFolderReplacesOnlyTheBitmapsItHolds) {
  WriteSkin();
  ASSERT_TRUE(config_.LoadSkinBitmaps());
  folder_.Write("english\\dbg.bmp", PlainBmp(40 + SKIN_DBG, 2));
  // This name is not in the table, so the file is passed over.
  folder_.Write("english\\other.bmp", PlainBmp(99, 2));
  EXPECT_TRUE(config_.LoadScriptBitmaps(folder_.Join("english")));
  for (int i = 0; i < SKIN_BITMAP_COUNT; ++i)
    EXPECT_EQ(WidthAt(i), i == SKIN_DBG ? 40 + i : 10 + i) << i;
}

TEST_F(SkinFolder, TheFirstBrokenReplacementStopsTheReplacing) {
  WriteSkin();
  ASSERT_TRUE(config_.LoadSkinBitmaps());
  // In table order these are slots 1, 5 and 8, with the broken file in the middle: bleft is
  // replaced, clogo loses its old picture, and dbg is not reached and keeps its width of 18.
  folder_.Write("english\\bleft.bmp", PlainBmp(40 + SKIN_BLEFT, 2));
  folder_.Write("english\\clogo.bmp", "broken");
  folder_.Write("english\\dbg.bmp", PlainBmp(40 + SKIN_DBG, 2));
  EXPECT_FALSE(config_.LoadScriptBitmaps(folder_.Join("english")));
  EXPECT_EQ(WidthAt(SKIN_BLEFT), 40 + SKIN_BLEFT);
  EXPECT_EQ(config_.GetBitmap(SKIN_CLOGO), nullptr);
  EXPECT_NE(config_.m_bitmaps[SKIN_CLOGO], nullptr);  // the new, empty one
  EXPECT_EQ(WidthAt(SKIN_DBG), 10 + SKIN_DBG);
}

TEST_F(SkinFolder, GetBitmapAndGetBitmapPathOnlyKnowThirteenNumbers) {
  WriteSkin();
  ASSERT_TRUE(config_.LoadSkinBitmaps());
  EXPECT_EQ(config_.GetBitmap(-1), nullptr);
  EXPECT_EQ(config_.GetBitmap(13), nullptr);
  // The starting text shows that a number outside the table leaves the caller's string untouched.
  std::string path = "unchanged";
  config_.GetBitmapPath(13, path);
  EXPECT_EQ(path, "unchanged");
  config_.GetBitmapPath(-1, path);
  EXPECT_EQ(path, "unchanged");
  config_.GetBitmapPath(SKIN_SLOGO, path);
  EXPECT_EQ(path, folder_.Join("rsc\\slogo.bmp"));
}

}  // namespace
