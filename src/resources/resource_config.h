#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/device_platforms.h"
#include "resources/colour.h"
#include "resources/skin_bitmap.h"

// The skin bitmaps, by the index every caller uses.
constexpr int SKIN_BITMAP_COUNT = 13;
constexpr int SKIN_BCANCEL = 0;
constexpr int SKIN_BLEFT = 1;
constexpr int SKIN_BRIGHT = 2;
constexpr int SKIN_BFINISH = 3;
constexpr int SKIN_CBRAND = 4;
constexpr int SKIN_CLOGO = 5;
constexpr int SKIN_SLOGO = 6;
constexpr int SKIN_BAR = 7;
constexpr int SKIN_DBG = 8;
constexpr int SKIN_BCANCELF = 9;
constexpr int SKIN_BLEFTF = 10;
constexpr int SKIN_BRIGHTF = 11;
constexpr int SKIN_BFINISHF = 12;
// "bcancel.bmp" ... "bfinishf.bmp": the file names in the resource folder.
extern const char* const g_skinBitmapFiles[SKIN_BITMAP_COUNT];

// There are twelve language numbers, 0 to 11.
constexpr int LANGUAGE_COUNT = 12;

// What the resource folder rsc\ beside the program gives the run: language and
// file texts by number, colours, skin bitmaps, and the menu folders per platform.
// Paths start at the program's own folder, whatever the current folder is.
class ResourceConfig {
 public:
  // exeFolder is the program's own folder (with a trailing backslash), read at
  // every use: the application hands its m_strExeFolder, so that whoever points
  // the program at a distribution folder points all of its paths there. Without
  // one, paths start at the current folder.
  explicit ResourceConfig(const std::string& exeFolder);
  ResourceConfig();
  ~ResourceConfig();
  ResourceConfig(const ResourceConfig&) = delete;
  ResourceConfig& operator=(const ResourceConfig&) = delete;

  // The skin bitmaps, then the default language and its texts; false (and no
  // texts read) when a skin bitmap cannot be loaded.
  bool Load();
  // Makes n the current language and reads its texts; ignored unless 0 <= n < 12.
  void SelectLanguage(int n);

  // Language text n of the current language; null when there is none. Valid
  // as long as the configuration.
  const char* GetText(int n) const;
  const char* GetFileText(int n) const;
  // The whole content of a text file, every line ended by CR LF; empty when it
  // cannot be read.
  std::string LoadTextFile(const std::string& path) const;

  const std::string& ExeFolder() const { return m_exeFolder; }
  // rsc\ inside the program's folder.
  std::string ResourceFolder() const { return m_exeFolder + "rsc\\"; }

  Colour GetSplashColour() const;
  Colour GetCaptionColour() const;
  // The distribution's own viewer of HTML pages.
  void GetViewerPath(std::string& out) const;

  // Lists, per platform, the folders beside the program that hold its menu
  // script; true when any script was found.
  bool FindMenuFolders();
  // Platforms with both a desktop installer and at least one menu folder.
  int CountUsablePlatforms() const;

  // All thirteen skin bitmaps from the resource folder; "bar.bmp" falls back to
  // one in a folder beside the program, then to the built-in one.
  bool LoadSkinBitmaps();
  // Bitmap i (0 to 12); null for any other number and for one not loaded.
  SkinBitmap* GetBitmap(int i) const;
  // out = the resource folder's file of bitmap i; unchanged for another number.
  void GetBitmapPath(int i, std::string& out) const;
  // Replaces every bitmap of which the menu folder holds a file of its own;
  // false at the first that cannot be loaded (those before stay replaced).
  bool LoadScriptBitmaps(const std::string& folder);

  uint8_t m_bAllPlatforms = 0;  // "-all": every platform counts as having its installer
  std::unique_ptr<SkinBitmap> m_bitmaps[SKIN_BITMAP_COUNT];
  int32_t m_nLanguage = 0;
  std::vector<std::string> m_texts;
  std::vector<std::string> m_fileTexts;
  std::vector<std::string> m_menuFolders[PLATFORM_COUNT];
  uint8_t m_bInstallerFound[PLATFORM_COUNT] = {0, 0, 0, 0};

 private:
  std::string ConfigFile() const { return ResourceFolder() + "rscinfo.ini"; }
  Colour ReadColour(const char* red, const char* green, const char* blue) const;

  const std::string& m_exeFolder;
};

// The configuration of this run: the application object's once it has
// registered it, an empty one before.
ResourceConfig& TheConfig();
void RegisterConfig(ResourceConfig* config);
