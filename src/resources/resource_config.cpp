#include "resources/resource_config.h"

#include <cstdio>

#include "platform/file_system.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "resources/text_file.h"

// The resource folder, as the people who make a distribution know it:
//
//   rsc\rscinfo.ini    [Language]  defaultlanguage=0
//                      [lang0]     text0=Setup\nDemo Suite   (\n: a line feed)
//                                  file0=licence.txt         (a file in rsc\)
//                      [Colours]   splashR=255 ... captionB=128
//   rsc\*.bmp          the skin bitmaps
//   rsc\pagelook.exe   the viewer of HTML pages

namespace {

ResourceConfig* g_pRegisteredConfig = nullptr;

// Made on first use: a configuration may be made before this file's statics.
const std::string& NoFolder() {
  static const std::string none;
  return none;
}

// The profile functions give at most 255 characters of a value.
constexpr size_t kValueBuffer = 256;

// A backslash and the letter n (in either case) in a language text stand for a
// line feed; every other byte stays as it is.
std::string WithLineFeeds(const std::string& value) {
  std::string text;
  text.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && (value[i + 1] == 'n' || value[i + 1] == 'N')) {
      text += '\n';
      ++i;
    } else {
      text += value[i];
    }
  }
  return text;
}

// The name of a file without its extension (the part before the last dot).
std::string BaseName(const std::string& name) {
  const std::string::size_type dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

ResourceConfig::ResourceConfig(const std::string& exeFolder) : m_exeFolder(exeFolder) {}

ResourceConfig::ResourceConfig() : ResourceConfig(NoFolder()) {}

ResourceConfig::~ResourceConfig() = default;

// Only the low 8 bits of each key count: 300 is 44.
Colour ResourceConfig::ReadColour(const char* red, const char* green, const char* blue) const {
  const std::string file = ConfigFile();
  ProfileFiles& profile = TheProfileFiles();
  return MakeColour(static_cast<uint32_t>(profile.ReadInt(file, "Colours", red, 0)),
                    static_cast<uint32_t>(profile.ReadInt(file, "Colours", green, 0)),
                    static_cast<uint32_t>(profile.ReadInt(file, "Colours", blue, 0)));
}

bool ResourceConfig::Load() {
  if (!LoadSkinBitmaps()) return false;
  const int32_t language =
      TheProfileFiles().ReadInt(ConfigFile(), "Language", "defaultlanguage", 0);
  m_nLanguage = language;
  SelectLanguage(language);
  return true;
}

void ResourceConfig::SelectLanguage(int n) {
  if (n < 0 || n >= LANGUAGE_COUNT) return;
  m_nLanguage = n;
  m_texts.clear();
  m_fileTexts.clear();
  const std::string file = ConfigFile();
  const std::string section = "lang" + std::to_string(n);
  ProfileFiles& profile = TheProfileFiles();
  for (int k = 0;; ++k) {
    const std::string key = "text" + std::to_string(k);
    const std::string value =
        profile.ReadString(file, section.c_str(), key.c_str(), "", kValueBuffer);
    if (value.empty()) break;
    m_texts.push_back(WithLineFeeds(value));
  }
  const std::string folder = ResourceFolder();
  for (int k = 0;; ++k) {
    const std::string key = "file" + std::to_string(k);
    const std::string value =
        profile.ReadString(file, section.c_str(), key.c_str(), "", kValueBuffer);
    if (value.empty()) break;
    m_fileTexts.push_back(LoadTextFile(folder + value));
  }
}

const char* ResourceConfig::GetText(int n) const {
  if (n < 0 || n >= static_cast<int>(m_texts.size())) return nullptr;
  return m_texts[n].c_str();
}

const char* ResourceConfig::GetFileText(int n) const {
  if (n < 0 || n >= static_cast<int>(m_fileTexts.size())) return nullptr;
  return m_fileTexts[n].c_str();
}

std::string ResourceConfig::LoadTextFile(const std::string& path) const {
  std::string text;
  ReadTextFile(path, text);
  return text;
}

Colour ResourceConfig::GetSplashColour() const {
  return ReadColour("splashR", "splashG", "splashB");
}

Colour ResourceConfig::GetCaptionColour() const {
  return ReadColour("captionR", "captionG", "captionB");
}

void ResourceConfig::GetViewerPath(std::string& out) const {
  out = ResourceFolder() + "pagelook.exe";
}

bool ResourceConfig::FindMenuFolders() {
  const std::string exeFolder = ExeFolder();
  bool found = false;
  for (const FindEntry& folder : FindEntries(exeFolder + "*.*")) {
    if (!folder.isFolder || folder.name == "." || folder.name == "..") continue;
    for (const FindEntry& script : FindEntries(exeFolder + folder.name + "\\*.mnu")) {
      if (script.isFolder) continue;
      const std::string device = BaseName(script.name);
      for (int p = 0; p < PLATFORM_COUNT; ++p) {
        if (!EqualsNoCase(device.c_str(), g_deviceNames[p])) continue;
        m_menuFolders[p].push_back(folder.name);
        found = true;
        break;
      }
    }
  }
  return found;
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
