#include <new>

#include "platform/file_system.h"
#include "resources/resource_config.h"

// The thirteen skin bitmaps: the four wizard buttons, the brand and logo of
// every page, the splash picture, the side picture, the page background, and
// the second image of each button.
const char* const g_skinBitmapFiles[SKIN_BITMAP_COUNT] = {
    "bcancel.bmp", "bleft.bmp",   "bright.bmp",  "bfinish.bmp", "cbrand.bmp",
    "clogo.bmp",   "slogo.bmp",   "bar.bmp",     "dbg.bmp",     "bcancelf.bmp",
    "bleftf.bmp",  "brightf.bmp", "bfinishf.bmp"};

namespace {

// "bar.bmp" missing from the resource folder is looked for in the folders
// beside the program, in the order the file system lists them; the first that
// holds one decides.
bool LoadBarFromFolderBeside(SkinBitmap& bitmap, const std::string& exeFolder, bool& found) {
  found = false;
  for (const FindEntry& entry : FindEntries(exeFolder + "*.*")) {
    if (!entry.isFolder || entry.name == "." || entry.name == "..") continue;
    const std::string path = exeFolder + entry.name + "\\" + g_skinBitmapFiles[SKIN_BAR];
    if (!PathExists(path)) continue;
    found = true;
    return bitmap.LoadFromFile(path);
  }
  return false;
}

}  // namespace

bool ResourceConfig::LoadSkinBitmaps() {
  const std::string& exeFolder = ExeFolder();
  for (int i = 0; i < SKIN_BITMAP_COUNT; ++i) {
    m_bitmaps[i].reset(new (std::nothrow) SkinBitmap);
    if (!m_bitmaps[i]) return false;
    SkinBitmap& bitmap = *m_bitmaps[i];
    if (bitmap.LoadFromFile(ResourceFolder() + g_skinBitmapFiles[i])) continue;
    if (i != SKIN_BAR) return false;
    bool found = false;
    const bool loaded = LoadBarFromFolderBeside(bitmap, exeFolder, found);
    if (found) {
      if (!loaded) return false;
      continue;
    }
    if (!bitmap.LoadFromResource(g_skinBitmapFiles[SKIN_BAR])) return false;
  }
  return true;
}

SkinBitmap* ResourceConfig::GetBitmap(int i) const {
  if (i < 0 || i >= SKIN_BITMAP_COUNT || !m_bitmaps[i] || !m_bitmaps[i]->IsLoaded()) return nullptr;
  return m_bitmaps[i].get();
}

void ResourceConfig::GetBitmapPath(int i, std::string& out) const {
  if (i < 0 || i >= SKIN_BITMAP_COUNT) return;
  out = ResourceFolder() + g_skinBitmapFiles[i];
}

bool ResourceConfig::LoadScriptBitmaps(const std::string& folder) {
  for (int i = 0; i < SKIN_BITMAP_COUNT; ++i) {
    const std::string path = folder + "\\" + g_skinBitmapFiles[i];
    if (!PathExists(path)) continue;
    m_bitmaps[i].reset(new (std::nothrow) SkinBitmap);
    if (!m_bitmaps[i] || !m_bitmaps[i]->LoadFromFile(path)) return false;
  }
  return true;
}
