#include <shlwapi.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/installer_discovery.h"
#include "resources/resource_config.h"

namespace {

// The keys a test writes into Wine's registry, removed with everything below
// them when the test ends, passed or failed. A key that is there before the test
// belongs to someone else: the test then fails without touching it.
class RegistryKeys {
 public:
  ~RegistryKeys() {
    for (const auto& key : created_) SHDeleteKeyA(key.first, key.second.c_str());
  }
  // Creates root\subkey with a default value (none when value is null); the
  // first key on the way that did not exist is the one removed afterwards.
  bool SetDefault(HKEY root, const std::string& subkey, const char* value, DWORD type = REG_SZ) {
    if (!Covered(root, subkey)) {
      for (size_t end = subkey.find('\\');; end = subkey.find('\\', end + 1)) {
        const std::string prefix = subkey.substr(0, end);
        HKEY existing = nullptr;
        if (RegOpenKeyExA(root, prefix.c_str(), 0, KEY_READ, &existing) != ERROR_SUCCESS) {
          created_.emplace_back(root, prefix);
          break;
        }
        RegCloseKey(existing);
        if (end == std::string::npos) {
          ADD_FAILURE() << subkey << " is already in the registry";
          return false;
        }
      }
    }
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
      ADD_FAILURE() << "cannot create " << subkey;
      return false;
    }
    LONG written = ERROR_SUCCESS;
    if (value && type == REG_DWORD) {
      const DWORD number = 42;
      written = RegSetValueExA(key, nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                               sizeof number);
    } else if (value) {
      written = RegSetValueExA(key, nullptr, 0, type, reinterpret_cast<const BYTE*>(value),
                               static_cast<DWORD>(strlen(value) + 1));
    }
    RegCloseKey(key);
    EXPECT_EQ(written, ERROR_SUCCESS) << subkey;
    return written == ERROR_SUCCESS;
  }

 private:
  // Below (or at) a key this object created.
  bool Covered(HKEY root, const std::string& subkey) const {
    for (const auto& key : created_) {
      const std::string& mine = key.second;
      if (key.first == root && subkey.size() >= mine.size() &&
          _strnicmp(subkey.c_str(), mine.c_str(), mine.size()) == 0 &&
          (subkey.size() == mine.size() || subkey[mine.size()] == '\\')) {
        return true;
      }
    }
    return false;
  }
  std::vector<std::pair<HKEY, std::string>> created_;
};

const char kAppPaths[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE";

struct Found {
  bool flags[4];
  std::string epoc, nokia, pocketPC, palm;
};

Found Detect(bool all) {
  g_strEpocInstaller.clear();
  g_strNokiaInstaller.clear();
  g_strPocketPCInstaller.clear();
  g_strPalmInstaller.clear();
  ResourceConfig config;
  config.m_bAllPlatforms = all ? 1 : 0;
  DetectInstallers(config);
  Found found{{config.m_bInstallerFound[0] != 0, config.m_bInstallerFound[1] != 0,
               config.m_bInstallerFound[2] != 0, config.m_bInstallerFound[3] != 0},
              g_strEpocInstaller,
              g_strNokiaInstaller,
              g_strPocketPCInstaller,
              g_strPalmInstaller};
  g_strEpocInstaller.clear();
  g_strNokiaInstaller.clear();
  g_strPocketPCInstaller.clear();
  g_strPalmInstaller.clear();
  return found;
}

void ExpectFlags(const Found& found, bool epoc, bool nokia, bool pocketPC, bool palm) {
  EXPECT_EQ(found.flags[0], epoc);
  EXPECT_EQ(found.flags[1], nokia);
  EXPECT_EQ(found.flags[2], pocketPC);
  EXPECT_EQ(found.flags[3], palm);
}

TEST(InstallerDiscoveryInWine, FindsNothingOnAFreshPrefix) {
  const Found found = Detect(false);
  ExpectFlags(found, false, false, false, false);
}

TEST(InstallerDiscoveryInWine, TellsTheSisInstallersApartByTheirClass) {
  const char* command = "\"C:\\Program Files\\Symbian\\inst.exe\" \"%1\"";
  struct Case {
    const char* className;
    bool epoc, nokia;
  } cases[] = {
      {"EPOCInstall.File.1", true, true},
      {"EPOCInstall.File.3", false, true},
      {"PsiSetup.File.1", true, false},
  };
  for (const Case& c : cases) {
    RegistryKeys keys;
    ASSERT_TRUE(keys.SetDefault(HKEY_CLASSES_ROOT, ".SIS", c.className));
    ASSERT_TRUE(keys.SetDefault(HKEY_CLASSES_ROOT,
                                std::string(c.className) + "\\shell\\open\\command", command));
    const Found found = Detect(false);
    ExpectFlags(found, c.epoc, c.nokia, false, false);
    // The quoted program path followed by a quoted placeholder: the bare path.
    EXPECT_EQ(found.epoc, c.epoc ? "C:\\Program Files\\Symbian\\inst.exe" : "") << c.className;
    EXPECT_EQ(found.nokia, c.nokia ? "C:\\Program Files\\Symbian\\inst.exe" : "") << c.className;
  }
}

TEST(InstallerDiscoveryInWine, KeepsAnUnquotedCommandWithItsArguments) {
  RegistryKeys keys;
  ASSERT_TRUE(keys.SetDefault(HKEY_CLASSES_ROOT, ".SIS", "EPOCInstall.File.1"));
  ASSERT_TRUE(keys.SetDefault(HKEY_CLASSES_ROOT, "EPOCInstall.File.1\\shell\\open\\command",
                              "C:\\Symbian\\inst.exe /s %1"));
  const Found found = Detect(false);
  EXPECT_EQ(found.epoc, "C:\\Symbian\\inst.exe /s %1");
  EXPECT_EQ(found.nokia, "C:\\Symbian\\inst.exe /s %1");
}

TEST(InstallerDiscoveryInWine, CutsThePalmCommandBeforeItsPlaceholderOnly) {
  struct Case {
    const char* command;
    const char* expected;
  } cases[] = {
      {"\"C:\\Palm Desktop\\Instaide.exe\" %1", "\"C:\\Palm Desktop\\Instaide.exe\""},
      {"C:\\Palm\\Instaide.exe", "C:\\Palm\\Instaide.exe"},
      {" %1 C:\\Palm\\Instaide.exe", " %1 C:\\Palm\\Instaide.exe"},
  };
  for (const Case& c : cases) {
    RegistryKeys keys;
    ASSERT_TRUE(keys.SetDefault(HKEY_CLASSES_ROOT, ".PRC", "prcFile"));
    // Under the machine's own classes, where the Palm software writes it.
    ASSERT_TRUE(keys.SetDefault(HKEY_LOCAL_MACHINE,
                                "Software\\Classes\\prcFile\\shell\\open\\command", c.command));
    const Found found = Detect(false);
    ExpectFlags(found, false, false, false, true);
    EXPECT_EQ(found.palm, c.expected) << c.command;
  }
}

TEST(InstallerDiscoveryInWine, ReadsThePocketPCManagersPathAsText) {
  {
    RegistryKeys keys;
    ASSERT_TRUE(keys.SetDefault(HKEY_LOCAL_MACHINE, kAppPaths,
                                "C:\\Program Files\\Microsoft ActiveSync\\CEAPPMGR.EXE"));
    const Found found = Detect(false);
    ExpectFlags(found, false, false, true, false);
    EXPECT_EQ(found.pocketPC, "C:\\Program Files\\Microsoft ActiveSync\\CEAPPMGR.EXE");
  }
  {
    // A default value that is no text is no path.
    RegistryKeys keys;
    ASSERT_TRUE(keys.SetDefault(HKEY_LOCAL_MACHINE, kAppPaths, "", REG_DWORD));
    const Found found = Detect(false);
    ExpectFlags(found, false, false, false, false);
  }
  {
    // 259 characters fill the 260 bytes; one more does not fit.
    const std::string longest = "C:\\" + std::string(256, 'a');
    RegistryKeys keys;
    ASSERT_TRUE(keys.SetDefault(HKEY_LOCAL_MACHINE, kAppPaths, longest.c_str()));
    EXPECT_EQ(Detect(false).pocketPC, longest);
    ASSERT_TRUE(keys.SetDefault(HKEY_LOCAL_MACHINE, kAppPaths, (longest + "a").c_str()));
    const Found found = Detect(false);
    EXPECT_FALSE(found.flags[2]);
    EXPECT_EQ(found.pocketPC, "");
  }
}

// A key without a default value, an empty one, and a text stored as another
// type: none of them names a program, so no lookup finds its installer there.
TEST(InstallerDiscoveryInWine, AValueThatNamesNoProgramIsNoInstaller) {
  struct Lookup {
    const char* name;
    HKEY classRoot;  // the key whose presence or value leads to the command
    const char* classKey;
    const char* className;
    HKEY commandRoot;
    const char* commandKey;
    bool (*find)();
    const std::string* installer;
  } lookups[] = {
      {"EPOC", HKEY_CLASSES_ROOT, ".SIS", "PsiSetup.File.1", HKEY_CLASSES_ROOT,
       "PsiSetup.File.1\\shell\\open\\command", FindEpocInstaller, &g_strEpocInstaller},
      {"Nokia", HKEY_CLASSES_ROOT, ".SIS", "EPOCInstall.File.2", HKEY_CLASSES_ROOT,
       "EPOCInstall.File.2\\shell\\open\\command", FindNokiaInstaller, &g_strNokiaInstaller},
      {"Pocket PC", nullptr, nullptr, nullptr, HKEY_LOCAL_MACHINE, kAppPaths, FindPocketPCInstaller,
       &g_strPocketPCInstaller},
      {"Palm", HKEY_CLASSES_ROOT, ".PRC", "prcFile", HKEY_LOCAL_MACHINE,
       "Software\\Classes\\prcFile\\shell\\open\\command", FindPalmInstaller, &g_strPalmInstaller},
  };
  struct Value {
    const char* name;
    const char* text;  // null: the key has no default value
    DWORD type;
  } values[] = {
      {"no default value", nullptr, REG_SZ},
      {"an empty default value", "", REG_SZ},
      {"a program path stored as binary", "C:\\Installer\\inst.exe", REG_BINARY},
      {"a number", "", REG_DWORD},
  };
  for (const Lookup& lookup : lookups) {
    for (const Value& value : values) {
      SCOPED_TRACE(std::string(lookup.name) + ", " + value.name);
      RegistryKeys keys;
      if (lookup.classKey) {
        ASSERT_TRUE(keys.SetDefault(lookup.classRoot, lookup.classKey, lookup.className));
      }
      ASSERT_TRUE(keys.SetDefault(lookup.commandRoot, lookup.commandKey, value.text, value.type));
      EXPECT_FALSE(lookup.find());
      EXPECT_EQ(*lookup.installer, "");
      ExpectFlags(Detect(false), false, false, false, false);
    }
  }
}

// Windows and Wine show the machine's classes under the classes root too: a
// machine that registered ".SIS" there only has it found by both SIS lookups.
TEST(InstallerDiscoveryInWine, SeesTheMachinesClassesUnderTheClassesRoot) {
  RegistryKeys keys;
  ASSERT_TRUE(keys.SetDefault(HKEY_LOCAL_MACHINE, "Software\\Classes\\.SIS", "EPOCInstall.File.1"));
  ASSERT_TRUE(keys.SetDefault(HKEY_LOCAL_MACHINE,
                              "Software\\Classes\\EPOCInstall.File.1\\shell\\open\\command",
                              "\"C:\\Symbian\\inst.exe\" \"%1\""));
  ASSERT_TRUE(keys.SetDefault(HKEY_LOCAL_MACHINE, "Software\\Classes\\.PRC", nullptr));
  ASSERT_TRUE(keys.SetDefault(HKEY_CLASSES_ROOT, "prcFile\\shell\\open\\command",
                              "C:\\Palm\\Instaide.exe %1"));
  const Found found = Detect(false);
  ExpectFlags(found, true, true, false, true);
  EXPECT_EQ(found.epoc, "C:\\Symbian\\inst.exe");
  EXPECT_EQ(found.nokia, "C:\\Symbian\\inst.exe");
  // And what is written under the classes root lands in the machine's classes.
  EXPECT_EQ(found.palm, "C:\\Palm\\Instaide.exe");
}

TEST(InstallerDiscoveryInWine, AllPlatformsStillFillsTheNokiaString) {
  ExpectFlags(Detect(true), true, true, true, true);
  RegistryKeys keys;
  ASSERT_TRUE(keys.SetDefault(HKEY_CLASSES_ROOT, ".SIS", "EPOCInstall.File.2"));
  ASSERT_TRUE(keys.SetDefault(HKEY_CLASSES_ROOT, "EPOCInstall.File.2\\shell\\open\\command",
                              "\"C:\\Nokia\\inst.exe\" \"%1\""));
  const Found found = Detect(true);
  ExpectFlags(found, true, true, true, true);
  EXPECT_EQ(found.nokia, "C:\\Nokia\\inst.exe");
  EXPECT_EQ(found.epoc, "");
}

}  // namespace
