/*
 * Checks which installers are found from what the registry holds, for four platforms: EPOC, Nokia,
 * Pocket PC and Palm. Most tests are tables of registry entries handed to ExpectDetection, which
 * fills a fake registry, puts it in place of the real one, runs DetectInstallers and compares the
 * flags, the return value and the four global path strings. Those strings outlive a test, so they
 * are cleared before and after each run. The last test calls the single lookups directly, to see
 * when they touch their string.
 */
#include "install/installer_discovery.h"

#include <gtest/gtest.h>

#include "resources/resource_config.h"
#include "support/doubles.h"

namespace {

constexpr RegistryRoot HKCR = RegistryRoot::kClassesRoot;
constexpr RegistryRoot HKLM = RegistryRoot::kLocalMachine;

// One key to put into the fake registry. It holds bare pointers, so any string built for a case
// must live until the detection has run.
struct Entry {
  RegistryRoot root;
  const char* key;
  const char* value;  // null: the key exists without a default value
  bool text = true;   // false: the default value is of another type
};

// The flags are in the order of the strings below: EPOC, Nokia, Pocket PC, Palm. A string that
// should stay empty is "" and never null, because it is compared with a std::string. Flag and
// string are stated apart since a platform can count as found without a path.
struct Expected {
  bool flags[4];
  const char* epoc;
  const char* nokia;
  const char* pocketPC;
  const char* palm;
};

// Written under the local machine root. The classes root shows the same key as
// "prcFile\\shell\\open\\command", which one of the Palm cases relies on.
const char kPalmCommand[] = "Software\\Classes\\prcFile\\shell\\open\\command";
// Lies outside "Software\\Classes", so the classes root does not show it, and an entry made there
// is not found.
const char kAppPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE";

// The strings are globals, so a path left by one case could pass for the result of the next.
void ClearInstallerStrings() {
  g_strEpocInstaller.clear();
  g_strNokiaInstaller.clear();
  g_strPocketPCInstaller.clear();
  g_strPalmInstaller.clear();
}

// Detection on a registry holding exactly the entries given.
void ExpectDetection(const char* name, const std::vector<Entry>& entries, bool all,
                     const Expected& expected) {
  FakeRegistry registry;
  for (const Entry& entry : entries) {
    // Must be asked before the value: an entry of another type also has a null value and would
    // otherwise be added as a key without any.
    if (!entry.text) {
      registry.SetNonTextDefault(entry.root, entry.key);
    } else if (entry.value) {
      registry.SetDefault(entry.root, entry.key, entry.value);
    } else {
      registry.AddKey(entry.root, entry.key);
    }
  }
  // Declared after the registry, so it is undone first and the fake is never in use once
  // destroyed.
  ScopedSeam<Registry> useRegistry(registry);
  ClearInstallerStrings();
  ResourceConfig config;
  config.m_bAllPlatforms = all ? 1 : 0;
  const bool any = DetectInstallers(config);
  bool anyExpected = false;
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(config.m_bInstallerFound[p], expected.flags[p] ? 1 : 0) << name << ", platform " << p;
    anyExpected = anyExpected || expected.flags[p];
  }
  // The return value must be the four flags joined by "or": true as soon as one platform counts as
  // found.
  EXPECT_EQ(any, anyExpected) << name;
  EXPECT_EQ(g_strEpocInstaller, expected.epoc) << name;
  EXPECT_EQ(g_strNokiaInstaller, expected.nokia) << name;
  EXPECT_EQ(g_strPocketPCInstaller, expected.pocketPC) << name;
  EXPECT_EQ(g_strPalmInstaller, expected.palm) << name;
  ClearInstallerStrings();
}

// The default value of ".SIS" names a class, and that class's open command names the program. The
// EPOC lookup accepts the classes "EPOCInstall.File.1" and "PsiSetup.File.1"; the Nokia lookup
// accepts "EPOCInstall.File." with any suffix. So the suffix "1" serves both, "2" the Nokia alone,
// and "PsiSetup.File.1" the EPOC alone.
TEST(DetectInstallers, FindsTheSisInstallersByTheirClass) {
  // For a command that starts with a quote, the program is the text up to the next quote. This one
  // gives the path below, without its "%1" argument.
  const char* quoted = "\"C:\\Program Files\\Symbian\\inst.exe\" \"%1\"";
  const char* path = "C:\\Program Files\\Symbian\\inst.exe";
  // 18 + 240 = 258 characters, more than 256 bytes can hold. It is a named string because the
  // table keeps only its pointer.
  const std::string tooLong = "EPOCInstall.File.1" + std::string(240, '1');
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    Expected expected;
  } cases[] = {
      {"nothing registered", {}, {{0, 0, 0, 0}, "", "", "", ""}},
      {"EPOCInstall.File.1 serves both",
       {{HKCR, ".SIS", "EPOCInstall.File.1"},
        {HKCR, "EPOCInstall.File.1\\shell\\open\\command", quoted}},
       {{1, 1, 0, 0}, path, path, "", ""}},
      {"class names match in any case",
       {{HKCR, ".sis", "epocinstall.FILE.1"},
        {HKCR, "EPOCInstall.File.1\\shell\\open\\command", quoted}},
       {{1, 1, 0, 0}, path, path, "", ""}},
      {"another version is the Nokia's only",
       {{HKCR, ".SIS", "EPOCInstall.File.2"},
        {HKCR, "EPOCInstall.File.2\\shell\\open\\command", quoted}},
       {{0, 1, 0, 0}, "", path, "", ""}},
      {"any suffix after the 17 characters",
       {{HKCR, ".SIS", "EPOCInstall.File.x7"},
        {HKCR, "EPOCInstall.File.x7\\shell\\open\\command", "n.exe"}},
       {{0, 1, 0, 0}, "", "n.exe", "", ""}},
      {"the prefix alone, without its dot, is no class",
       {{HKCR, ".SIS", "EPOCInstall.File"},
        {HKCR, "EPOCInstall.File\\shell\\open\\command", "n.exe"}},
       {{0, 0, 0, 0}, "", "", "", ""}},
      {"PsiSetup is the Psion's only",
       {{HKCR, ".SIS", "PsiSetup.File.1"}, {HKCR, "PsiSetup.File.1\\shell\\open\\command", quoted}},
       {{1, 0, 0, 0}, path, "", "", ""}},
      {"PsiSetup of another version is nobody's",
       {{HKCR, ".SIS", "PsiSetup.File.2"}, {HKCR, "PsiSetup.File.2\\shell\\open\\command", quoted}},
       {{0, 0, 0, 0}, "", "", "", ""}},
      {"an unquoted command keeps its arguments",
       {{HKCR, ".SIS", "EPOCInstall.File.1"},
        {HKCR, "EPOCInstall.File.1\\shell\\open\\command", "C:\\Symbian\\inst.exe /q %1"}},
       {{1, 1, 0, 0}, "C:\\Symbian\\inst.exe /q %1", "C:\\Symbian\\inst.exe /q %1", "", ""}},
      {"a quote never closed keeps the rest",
       {{HKCR, ".SIS", "EPOCInstall.File.1"},
        {HKCR, "EPOCInstall.File.1\\shell\\open\\command", "\"C:\\Symbian\\inst.exe %1"}},
       {{1, 1, 0, 0}, "C:\\Symbian\\inst.exe %1", "C:\\Symbian\\inst.exe %1", "", ""}},
      {"a command of nothing but quotes names no program",
       {{HKCR, ".SIS", "EPOCInstall.File.1"},
        {HKCR, "EPOCInstall.File.1\\shell\\open\\command", "\"\" \"%1\""}},
       {{0, 0, 0, 0}, "", "", "", ""}},
      {"a class without its open command",
       {{HKCR, ".SIS", "EPOCInstall.File.1"}, {HKCR, "EPOCInstall.File.1\\shell\\open", "x"}},
       {{0, 0, 0, 0}, "", "", "", ""}},
      {"an open command key without a value",
       {{HKCR, ".SIS", "EPOCInstall.File.1"},
        {HKCR, "EPOCInstall.File.1\\shell\\open\\command", nullptr}},
       {{0, 0, 0, 0}, "", "", "", ""}},
      // The classes root shows the machine's classes: both lookups see them.
      {"the machine's own classes serve both",
       {{HKLM, "Software\\Classes\\.SIS", "EPOCInstall.File.1"},
        {HKLM, "Software\\Classes\\EPOCInstall.File.1\\shell\\open\\command", quoted}},
       {{1, 1, 0, 0}, path, path, "", ""}},
      {"a class registered under either name is one",
       {{HKLM, "Software\\Classes\\.SIS", "PsiSetup.File.1"},
        {HKCR, "PsiSetup.File.1\\shell\\open\\command", quoted}},
       {{1, 0, 0, 0}, path, "", "", ""}},
      {"a .SIS key without value is no class",
       {{HKCR, ".SIS", nullptr},
        {HKLM, "Software\\Classes\\PsiSetup.File.1\\shell\\open\\command", quoted}},
       {{0, 0, 0, 0}, "", "", "", ""}},
      {"a class name too long for 256 bytes",
       {{HKCR, ".SIS", tooLong.c_str()}},
       {{0, 0, 0, 0}, "", "", "", ""}},
  };
  for (const Case& c : cases) ExpectDetection(c.name, c.entries, false, c.expected);
}

// The ".PRC" key only has to exist, with or without a value; the path comes from the machine's
// command. It is cut at the first blank followed by "%1", so "inst.exe %1 %1" gives "inst.exe". In
// "inst.exe \"%1\"" a quote stands between the two, so nothing is cut. A match at the very start
// would leave an empty path, and there the command is kept whole.
TEST(DetectInstallers, CutsThePalmCommandBeforeItsPlaceholder) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    const char* palm;  // null: not found
  } cases[] = {
      {"cut before \" %1\"",
       {{HKCR, ".PRC", nullptr}, {HKLM, kPalmCommand, "C:\\Palm\\Instaide.exe %1"}},
       "C:\\Palm\\Instaide.exe"},
      {"quotes stay",
       {{HKCR, ".prc", "prcFile"}, {HKLM, kPalmCommand, "\"C:\\Palm Desktop\\Instaide.exe\" %1"}},
       "\"C:\\Palm Desktop\\Instaide.exe\""},
      {"at the first placeholder",
       {{HKCR, ".PRC", nullptr}, {HKLM, kPalmCommand, "inst.exe %1 %1"}},
       "inst.exe"},
      {"without placeholder kept whole",
       {{HKCR, ".PRC", nullptr}, {HKLM, kPalmCommand, "C:\\Palm\\Instaide.exe"}},
       "C:\\Palm\\Instaide.exe"},
      {"a quoted placeholder is none",
       {{HKCR, ".PRC", nullptr}, {HKLM, kPalmCommand, "inst.exe \"%1\""}},
       "inst.exe \"%1\""},
      {"case matters", {{HKCR, ".PRC", nullptr}, {HKLM, kPalmCommand, "inst.exe %1"}}, "inst.exe"},
      {"a placeholder at the start is kept",
       {{HKCR, ".PRC", nullptr}, {HKLM, kPalmCommand, " %1 inst.exe %1"}},
       " %1 inst.exe %1"},
      {"no .PRC class", {{HKLM, kPalmCommand, "C:\\Palm\\Instaide.exe %1"}}, nullptr},
      {"the command written under the classes root is the machine's",
       {{HKCR, ".PRC", nullptr},
        {HKCR, "prcFile\\shell\\open\\command", "C:\\Palm\\Instaide.exe %1"}},
       "C:\\Palm\\Instaide.exe"},
      {"a command key without value",
       {{HKCR, ".PRC", nullptr}, {HKLM, kPalmCommand, nullptr}},
       nullptr},
  };
  for (const Case& c : cases) {
    // A null path stands for two expectations at once: the Palm flag is off and its string is
    // empty.
    ExpectDetection(c.name, c.entries, false,
                    {{0, 0, 0, c.palm != nullptr}, "", "", "", c.palm ? c.palm : ""});
  }
}

TEST(DetectInstallers, TakesThePocketPCManagerFromItsApplicationPath) {
  ExpectDetection("registered", {{HKLM, kAppPath, "C:\\Program Files\\ActiveSync\\CEAPPMGR.EXE"}},
                  false, {{0, 0, 1, 0}, "", "", "C:\\Program Files\\ActiveSync\\CEAPPMGR.EXE", ""});
  ExpectDetection("no key", {}, false, {{0, 0, 0, 0}, "", "", "", ""});
  ExpectDetection("under the classes root", {{HKCR, kAppPath, "C:\\CEAPPMGR.EXE"}}, false,
                  {{0, 0, 0, 0}, "", "", "", ""});
  // 259 characters fit the 260 bytes; 260 do not.
  const std::string longest = "C:\\" + std::string(256, 'a');
  ExpectDetection("the longest path", {{HKLM, kAppPath, longest.c_str()}}, false,
                  {{0, 0, 1, 0}, "", "", longest.c_str(), ""});
  // The temporary string lives until the whole call is over, so its pointer stays valid inside.
  // One character too many must give no installer, not a shortened path.
  ExpectDetection("too long", {{HKLM, kAppPath, (longest + "a").c_str()}}, false,
                  {{0, 0, 0, 0}, "", "", "", ""});
}

// Without a default value, with an empty one or with one that is no text, a
// command names no program: no lookup finds its installer there.
TEST(DetectInstallers, AValueThatNamesNoProgramIsNoInstaller) {
  // Each lookup gets everything it needs except a usable command, so only the value tried below
  // can make it fail.
  struct Lookup {
    const char* name;
    std::vector<Entry> leadingTo;  // everything else the lookup needs
    Entry command;
  } lookups[] = {
      {"EPOC",
       {{HKCR, ".SIS", "PsiSetup.File.1"}},
       {HKCR, "PsiSetup.File.1\\shell\\open\\command", nullptr}},
      {"Nokia",
       {{HKCR, ".SIS", "EPOCInstall.File.2"}},
       {HKCR, "EPOCInstall.File.2\\shell\\open\\command", nullptr}},
      {"Pocket PC", {}, {HKLM, kAppPath, nullptr}},
      {"Palm", {{HKCR, ".PRC", "prcFile"}}, {HKLM, kPalmCommand, nullptr}},
  };
  // Combined with the four lookups these make twelve runs.
  struct Value {
    const char* name;
    const char* value;
    bool text;
  } values[] = {
      {"no default value", nullptr, true},
      {"an empty default value", "", true},
      {"a default value of another type", nullptr, false},
  };
  for (const Lookup& lookup : lookups) {
    for (const Value& value : values) {
      std::vector<Entry> entries = lookup.leadingTo;
      // Only the root and key of the command are taken; its null value is a placeholder for the
      // one under test.
      entries.push_back({lookup.command.root, lookup.command.key, value.value, value.text});
      ExpectDetection((std::string(lookup.name) + ", " + value.name).c_str(), entries, false,
                      {{0, 0, 0, 0}, "", "", "", ""});
    }
  }
}

// With all platforms asked for, the four flags are set whatever the registry holds, so a set flag
// does not promise a path.
TEST(DetectInstallers, AllPlatformsCountsEveryOneButStillLooksForTheNokia) {
  const char* command = "\"C:\\Nokia\\inst.exe\" \"%1\"";
  ExpectDetection("-all on an empty machine", {}, true, {{1, 1, 1, 1}, "", "", "", ""});
  // This registry would also give an EPOC and a Palm path, yet only the Nokia string is filled:
  // the other lookups leave no path in this mode.
  ExpectDetection("-all with EPOCInstall.File.1",
                  {{HKCR, ".SIS", "EPOCInstall.File.1"},
                   {HKCR, "EPOCInstall.File.1\\shell\\open\\command", command},
                   {HKCR, ".PRC", nullptr},
                   {HKLM, kPalmCommand, "C:\\Palm\\Instaide.exe %1"}},
                  true, {{1, 1, 1, 1}, "", "C:\\Nokia\\inst.exe", "", ""});
}

TEST(InstallerLookups, OverwriteTheirStringOnlyWhenTheyGetThatFar) {
  FakeRegistry registry;
  ScopedSeam<Registry> useRegistry(registry);
  // A marker value shows whether a lookup wrote to its string, which an empty one could not.
  g_strEpocInstaller = "earlier";
  g_strNokiaInstaller = "earlier";
  g_strPalmInstaller = "earlier";
  g_strPocketPCInstaller = "earlier";
  // Each lookup stops at a different point: EPOC accepts this class but finds no command, the
  // Nokia does not accept it, Palm has no ".PRC" key and the Pocket PC no application path.
  registry.SetDefault(HKCR, ".SIS", "PsiSetup.File.1");
  EXPECT_FALSE(FindEpocInstaller());  // no open command
  EXPECT_FALSE(FindNokiaInstaller());
  EXPECT_FALSE(FindPalmInstaller());
  EXPECT_FALSE(FindPocketPCInstaller());  // no key
  // A failed lookup can leave an older path behind, so callers must go by the return value and not
  // by whether the string is empty.
  EXPECT_EQ(g_strEpocInstaller, "earlier");
  EXPECT_EQ(g_strNokiaInstaller, "earlier");
  EXPECT_EQ(g_strPalmInstaller, "earlier");
  EXPECT_EQ(g_strPocketPCInstaller, "earlier");
  // The Pocket PC lookup that opens its key but can't read the value empties its string.
  registry.AddKey(HKLM, kAppPath);
  EXPECT_FALSE(FindPocketPCInstaller());
  EXPECT_EQ(g_strPocketPCInstaller, "");
  // An empty path is read, and is no path either.
  g_strPocketPCInstaller = "earlier";
  // The key now has a value of no characters. Reading it succeeds and replaces the marker, but the
  // lookup still reports nothing found.
  registry.SetDefault(HKLM, kAppPath, "");
  EXPECT_FALSE(FindPocketPCInstaller());
  EXPECT_EQ(g_strPocketPCInstaller, "");
  // Removes the markers that the failed lookups left, so that no later test sees them.
  ClearInstallerStrings();
}

}  // namespace
