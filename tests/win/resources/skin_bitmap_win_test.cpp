/*
 * Tests the life of a SkinBitmap: loading from a file or a resource, staying selected in a memory
 * DC of its own, and giving up both handles when the object ends. Its fields are compared with
 * what GDI reports for the same handles. Failed file loads must leave it unloaded and without a
 * DC.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/paths.h"
#include "resources/skin_bitmap_win.h"

namespace {

std::string Bitmap(const char* name) {
  return std::string("Z:") + NativeToWindowsPath(REGION_BITMAPS_DIR) + "\\" + name + ".bmp";
}

TEST(SkinBitmap, KeepsTheFileSelectedInItsOwnMemoryDC) {
  SkinBitmap skin;
  EXPECT_EQ(GetMemDC(skin), nullptr);
  ASSERT_TRUE(skin.LoadFromFile(Bitmap("example")));
  EXPECT_EQ(skin.m_bBuiltIn, 0);
  HDC dc = GetMemDC(skin);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), skin.GetPicture()->m_hBitmap);
  // What the bitmap displaced in the DC. A bitmap should not be deleted while a DC holds it, and
  // selecting this object again is the way to release it.
  EXPECT_NE(skin.GetPicture()->m_pOldObject, nullptr);
  EXPECT_EQ(skin.GetWidth(), 3);
  EXPECT_EQ(skin.GetHeight(), 2);

  BITMAP info{};
  ASSERT_NE(GetObjectA(skin.GetPicture()->m_hBitmap, sizeof info, &info), 0);
  EXPECT_EQ(skin.m_info.bmWidthBytes, info.bmWidthBytes);
  EXPECT_EQ(skin.m_info.bmBitsPixel, info.bmBitsPixel);
  EXPECT_EQ(skin.m_info.bmPlanes, 1);

  // Ready to be painted from: the pixels are those of the file.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 255, 255));
}

TEST(SkinBitmap, ASecondLoadKeepsTheFirstBitmap) {
  SkinBitmap skin;
  ASSERT_TRUE(skin.LoadFromFile(Bitmap("example")));
  const HBITMAP first = skin.GetPicture()->m_hBitmap;
  // Returns true although plasma is not taken: the handle and the width of 3 stay those of
  // example.
  EXPECT_TRUE(skin.LoadFromFile(Bitmap("plasma")));
  EXPECT_EQ(skin.GetPicture()->m_hBitmap, first);
  EXPECT_EQ(skin.GetWidth(), 3);
}

TEST(SkinBitmap, ReleasesItsBitmapAndDCWithTheObject) {
  HGDIOBJ bitmap = nullptr;
  HGDIOBJ dc = nullptr;
  {
    // The inner scope ends the object while the handle values live on for the checks after it.
    SkinBitmap skin;
    ASSERT_TRUE(skin.LoadFromFile(Bitmap("plasma")));
    bitmap = skin.GetPicture()->m_hBitmap;
    dc = GetMemDC(skin);
    // Both handles must be live here, or the 0 that GetObjectType gives for an invalid handle
    // would prove nothing below.
    EXPECT_EQ(GetObjectType(static_cast<HGDIOBJ>(bitmap)), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(GetObjectType(static_cast<HGDIOBJ>(dc)), static_cast<DWORD>(OBJ_MEMDC));
  }
  EXPECT_EQ(GetObjectType(static_cast<HGDIOBJ>(bitmap)), 0u);
  EXPECT_EQ(GetObjectType(static_cast<HGDIOBJ>(dc)), 0u);
}

TEST(SkinBitmap, TheBuiltInSidePictureIs160By320AtOneBit) {
  // The resource as the program carries it.
  HRSRC found = FindResourceA(nullptr, "BAR.BMP", MAKEINTRESOURCEA(2) /* RT_BITMAP */);
  ASSERT_NE(found, nullptr);
  const auto* header =
      static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, found)));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->biWidth, 160);
  EXPECT_EQ(header->biHeight, 320);
  EXPECT_EQ(header->biBitCount, 1);

  // FindResource ignores the case of names, and the three spellings must likewise load the same
  // picture.
  for (const char* name : {"bar.bmp", "BAR.BMP", "Bar.Bmp"}) {
    SkinBitmap skin;
    ASSERT_TRUE(skin.LoadFromResource(name)) << name;
    EXPECT_EQ(skin.m_bBuiltIn, 1) << name;
    EXPECT_EQ(skin.GetWidth(), 160) << name;
    EXPECT_EQ(skin.GetHeight(), 320) << name;
    EXPECT_NE(GetMemDC(skin), nullptr) << name;
  }
  SkinBitmap missing;
  EXPECT_FALSE(missing.LoadFromResource("nosuch.bmp"));
  EXPECT_FALSE(missing.IsLoaded());
}

TEST(SkinBitmap, FilesThatAreNoBitmapsAreNotLoaded) {
  SkinBitmap skin;
  // Swaps the four characters .bmp for .txt, which names the pixel listing and so a file with no
  // bitmap in it.
  EXPECT_FALSE(
      skin.LoadFromFile(Bitmap("example").substr(0, Bitmap("example").size() - 4) + ".txt"));
  EXPECT_FALSE(skin.LoadFromFile(Bitmap("missing")));
  EXPECT_FALSE(skin.IsLoaded());
  EXPECT_EQ(GetMemDC(skin), nullptr);
}

}  // namespace
