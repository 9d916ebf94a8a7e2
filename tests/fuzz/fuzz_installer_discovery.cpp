// Any bytes as the registry entries of the desktop installers: the input is
// cut at bytes 0x01 into the .SIS class and its open command, the machine's own
// .SIS class and its command, the Palm open command and the Pocket PC
// application path; the bits of its first byte say which keys exist, and the
// top bit is "-all".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../support/doubles.h"
#include "install/installer_discovery.h"
#include "resources/resource_config.h"

namespace {

constexpr RegistryRoot HKCR = RegistryRoot::kClassesRoot;
constexpr RegistryRoot HKLM = RegistryRoot::kLocalMachine;

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// What a lookup keeps is always a piece of what was registered.
bool PieceOf(const std::string& kept, const std::string& registered) {
  return registered.find(kept) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  std::vector<std::string> parts(1);
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0x01) {
      parts.emplace_back();
    } else {
      parts.back() += static_cast<char>(data[i]);
    }
  }
  parts.resize(6);
  const std::string& sisClass = parts[0];
  const std::string& machineClass = parts[2];

  FakeRegistry registry;
  if (flags & 1) registry.SetDefault(HKCR, ".SIS", sisClass);
  if (flags & 2) registry.SetDefault(HKCR, sisClass + "\\shell\\open\\command", parts[1]);
  if (flags & 4) registry.SetDefault(HKLM, "Software\\Classes\\.SIS", machineClass);
  if (flags & 8) {
    registry.SetDefault(HKLM, "Software\\Classes\\" + machineClass + "\\shell\\open\\command",
                        parts[3]);
  }
  if (flags & 16) registry.AddKey(HKCR, ".PRC");
  if (flags & 32) {
    registry.SetDefault(HKLM, "Software\\Classes\\prcFile\\shell\\open\\command", parts[4]);
  }
  if (flags & 64) {
    registry.SetDefault(
        HKLM, "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE", parts[5]);
  }
  ScopedSeam<Registry> useRegistry(registry);

  g_strEpocInstaller.clear();
  g_strNokiaInstaller.clear();
  g_strPocketPCInstaller.clear();
  g_strPalmInstaller.clear();
  ResourceConfig config;
  config.m_bAllPlatforms = flags >> 7;
  const bool any = DetectInstallers(config);

  Check(any == (config.m_bInstallerFound[0] || config.m_bInstallerFound[1] ||
                config.m_bInstallerFound[2] || config.m_bInstallerFound[3]));
  Check(PieceOf(g_strEpocInstaller, parts[1]) || PieceOf(g_strEpocInstaller, parts[3]));
  // The classes root shows the machine's classes: the Nokia's may come from either.
  Check(PieceOf(g_strNokiaInstaller, parts[1]) || PieceOf(g_strNokiaInstaller, parts[3]));
  Check(parts[4].compare(0, g_strPalmInstaller.size(), g_strPalmInstaller) == 0);
  Check(g_strPocketPCInstaller.empty() || g_strPocketPCInstaller == parts[5]);
  if (config.m_bAllPlatforms) {
    for (uint8_t found : config.m_bInstallerFound) Check(found == 1);
  } else {
    // A platform is offered only with something that can start its installer.
    const std::string* installers[] = {&g_strEpocInstaller, &g_strNokiaInstaller,
                                       &g_strPocketPCInstaller, &g_strPalmInstaller};
    for (int p = 0; p < 4; ++p) Check(!config.m_bInstallerFound[p] || !installers[p]->empty());
  }
  return 0;
}
