#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menu/menu_script.h"

// What the resource folder rsc\ beside the program gives the run: language and
// file texts by number, colours, skin bitmaps, and the menu folders per platform.
class ResourceConfig {
 public:
  uint8_t m_bAllPlatforms = 0;  // "-all": every platform counts as having its installer
  // m_bitmaps: the thirteen skin bitmaps come with the skin loader.
  int32_t m_nLanguage = 0;
  std::vector<std::string> m_texts;
  std::vector<std::string> m_fileTexts;
  std::vector<std::string> m_menuFolders[PLATFORM_COUNT];
  uint8_t m_bInstallerFound[PLATFORM_COUNT] = {0, 0, 0, 0};

  // Language text n of the current language; null when there is none.
  const char* GetText(int n) const;
  const char* GetFileText(int n) const;

  // Platforms with both a desktop installer and at least one menu folder.
  int CountUsablePlatforms() const;
};

// The configuration of this run: the application object's once it has
// registered it, an empty one before.
ResourceConfig& TheConfig();
void RegisterConfig(ResourceConfig* config);
