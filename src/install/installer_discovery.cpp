#include "install/installer_discovery.h"

#include <utility>

#include "platform/registry.h"
#include "platform/text.h"
#include "resources/resource_config.h"

// Where the devices' own PC software registers its installers:
//
//   HKCR\.SIS                          default: the class, "PsiSetup.File.1" (Psion) or
//                                      "EPOCInstall.File.<n>" (EPOC, Nokia 9210)
//   HKCR\<class>\shell\open\command    default: "C:\...\inst.exe" "%1"
//   HKLM\Software\Classes\...          the same, where HKCR has no .SIS (EPOC only)
//   HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\CEAPPMGR.EXE
//                                      default: the Pocket PC application manager
//   HKCR\.PRC and HKLM\Software\Classes\prcFile\shell\open\command
//                                      default: the Palm install tool, C:\...\instaide.exe %1

std::string g_strEpocInstaller;
std::string g_strNokiaInstaller;
std::string g_strPocketPCInstaller;
std::string g_strPalmInstaller;

namespace {

// Default values are read into 256 bytes; the application path into 260.
constexpr size_t kValueBuffer = 256;
constexpr size_t kAppPathBuffer = 260;

constexpr char kOpenCommand[] = "\\shell\\open\\command";
constexpr char kMachineClasses[] = "Software\\Classes\\";
constexpr char kNokiaClassPrefix[] = "EPOCInstall.File.";  // any version suffix is the Nokia's

// An empty value counts as none: an empty command starts nothing, and a
// platform is offered only when something can install it.
bool ReadValue(RegistryRoot root, const std::string& subkey, std::string& value) {
  return TheRegistry().ReadDefault(root, subkey, kValueBuffer, false, value) == RegistryRead::kOk &&
         !value.empty();
}

// A quoted program path loses its quotes and everything after them; a command
// without a leading quote is kept whole, arguments and all.
std::string Unquoted(const std::string& command) {
  if (command.empty() || command[0] != '"') return command;
  const std::string::size_type closing = command.find('"', 1);
  return command.substr(1, closing == std::string::npos ? std::string::npos : closing - 1);
}

// The installer string is the unquoted command, when that leaves a program to
// start: a command of nothing but quotes names none.
bool KeepProgram(const std::string& command, std::string& installer) {
  std::string program = Unquoted(command);
  if (program.empty()) return false;
  installer = std::move(program);
  return true;
}

}  // namespace

bool FindPalmInstaller() {
  if (!TheRegistry().KeyExists(RegistryRoot::kClassesRoot, ".PRC")) return false;
  std::string command;
  if (!ReadValue(RegistryRoot::kLocalMachine, "Software\\Classes\\prcFile\\shell\\open\\command",
                 command)) {
    return false;
  }
  // The tool takes the package files after the command; its own placeholder
  // goes. One at the very start is not a placeholder after a program.
  const std::string::size_type placeholder = command.find(" %1");
  if (placeholder != std::string::npos && placeholder > 0) command.erase(placeholder);
  g_strPalmInstaller = command;
  return true;
}

bool FindNokiaInstaller() {
  std::string className;
  if (!ReadValue(RegistryRoot::kClassesRoot, ".SIS", className)) return false;
  if (!StartsWithNoCase(className.c_str(), kNokiaClassPrefix)) return false;
  std::string command;
  if (!ReadValue(RegistryRoot::kClassesRoot, className + kOpenCommand, command)) return false;
  return KeepProgram(command, g_strNokiaInstaller);
}

bool FindEpocInstaller() {
  Registry& registry = TheRegistry();
  // Older PC software registered its class under the machine's own classes only.
  RegistryRoot root = RegistryRoot::kClassesRoot;
  std::string prefix;
  std::string className;
  RegistryRead read = registry.ReadDefault(root, ".SIS", kValueBuffer, false, className);
  if (read == RegistryRead::kNoKey) {
    root = RegistryRoot::kLocalMachine;
    prefix = kMachineClasses;
    read = registry.ReadDefault(root, prefix + ".SIS", kValueBuffer, false, className);
  }
  if (read != RegistryRead::kOk) return false;
  if (!EqualsNoCase(className.c_str(), "PsiSetup.File.1") &&
      !EqualsNoCase(className.c_str(), "EPOCInstall.File.1")) {
    return false;
  }
  std::string command;
  if (!ReadValue(root, prefix + className + kOpenCommand, command)) return false;
  return KeepProgram(command, g_strEpocInstaller);
}

bool FindPocketPCInstaller() {
  std::string path;
  const RegistryRead read = TheRegistry().ReadDefault(
      RegistryRoot::kLocalMachine,
      "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE", kAppPathBuffer, true,
      path);
  if (read == RegistryRead::kNoKey) return false;
  const bool found = read == RegistryRead::kOk && !path.empty();
  g_strPocketPCInstaller = found ? path : std::string();
  return found;
}

bool DetectInstallers(ResourceConfig& config) {
  const bool all = config.m_bAllPlatforms != 0;
  config.m_bInstallerFound[0] = all || FindEpocInstaller();
  // The Nokia lookup always runs: its string is wanted even under "-all".
  const bool nokia = FindNokiaInstaller();
  config.m_bInstallerFound[1] = all || nokia;
  config.m_bInstallerFound[2] = all || FindPocketPCInstaller();
  config.m_bInstallerFound[3] = all || FindPalmInstaller();
  for (uint8_t found : config.m_bInstallerFound) {
    if (found) return true;
  }
  return false;
}
