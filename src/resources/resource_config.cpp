#include "resources/resource_config.h"

namespace {
ResourceConfig* g_pRegisteredConfig = nullptr;
}

const char* ResourceConfig::GetText(int n) const {
  if (n < 0 || n >= static_cast<int>(m_texts.size())) return nullptr;
  return m_texts[n].c_str();
}

const char* ResourceConfig::GetFileText(int n) const {
  if (n < 0 || n >= static_cast<int>(m_fileTexts.size())) return nullptr;
  return m_fileTexts[n].c_str();
}

int ResourceConfig::CountUsablePlatforms() const {
  int count = 0;
  for (int p = 0; p < PLATFORM_COUNT; ++p) {
    if (m_bInstallerFound[p] && !m_menuFolders[p].empty()) ++count;
  }
  return count;
}

ResourceConfig& TheConfig() {
  static ResourceConfig empty;
  return g_pRegisteredConfig ? *g_pRegisteredConfig : empty;
}

void RegisterConfig(ResourceConfig* config) { g_pRegisteredConfig = config; }
