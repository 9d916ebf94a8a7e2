#include "actions/document_launcher.h"

#include "actions/dll_version.h"
#include "actions/escape_url.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {

// The HTML class and its command are read with RegOpenKeyA and RegQueryValueA
// into 256 bytes; a longer value counts as one that can't be read.
constexpr size_t kRegistryBuffer = 256;

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

}  // namespace

CDocumentLauncher::CDocumentLauncher(WindowHandle owner, const std::string& target,
                                     const std::string& viewer, const std::string& baseFolder)
    : m_strTarget(target), m_strViewer(viewer), m_strBaseFolder(baseFolder), m_hOwner(owner) {}

void CDocumentLauncher::Open() {
  // Without a viewer or a base folder (the registration page) there is nothing
  // local to find: every target goes to the shell as it is.
  if (!IsUrlTarget(m_strTarget) && !m_strViewer.empty() && !m_strBaseFolder.empty()) {
    RewriteLocalTarget(m_strTarget);
    const bool viewer = IsViewerNeeded();
    MakeTargetAbsolute(m_strTarget, m_strBaseFolder);
    if (viewer) {
      PrepareViewerTarget(m_strTarget, m_strViewer);
      TheShell().Execute(m_hOwner, "open", m_strViewer.c_str(), m_strTarget.c_str(), nullptr,
                         SHOW_NORMAL);
      return;
    }
  }
  PrepareShellTarget(m_strTarget);
  TheShell().Execute(m_hOwner, "open", m_strTarget.c_str(), nullptr, nullptr, SHOW_NORMAL);
}

bool IsUrlTarget(const std::string& target) {
  return StartsWith(target, "http://") || StartsWith(target, "mailto://");
}

void RewriteLocalTarget(std::string& target) {
  if (StartsWith(target, "file://")) target.erase(0, 7);
  for (char& c : target) {
    if (c == '|') c = ':';
    if (c == '/') c = '\\';
  }
}

bool IsViewerNeeded() {
  Registry& registry = TheRegistry();
  std::string className;
  RegistryRead read =
      registry.ReadDefault(RegistryRoot::kClassesRoot, ".html", kRegistryBuffer, false, className);
  if (read == RegistryRead::kNoKey) {
    read =
        registry.ReadDefault(RegistryRoot::kClassesRoot, ".htm", kRegistryBuffer, false, className);
  }
  if (read == RegistryRead::kNoKey) return true;  // no HTML handler at all
  if (read != RegistryRead::kOk) return false;

  // Classes-root keys may be named with a leading backslash; Windows ignores it.
  std::string command;
  if (registry.ReadDefault(RegistryRoot::kClassesRoot, "\\" + className + "\\shell\\open\\command",
                           kRegistryBuffer, false, command) != RegistryRead::kOk) {
    return false;
  }
  return IsEditorCommand(command);
}

bool IsEditorCommand(const std::string& command) {
  if (command.size() <= 5) return false;
  // Registered open commands name the program first and its switches and "%1"
  // after it; the program is taken to be the last "\name.exe" of the command.
  std::string::size_type dot = 0;
  for (std::string::size_type i = command.size() - 4; i > 0; --i) {
    if (command[i] == '.' && StartsWithNoCase(command.c_str() + i + 1, "exe")) {
      dot = i;
      break;
    }
  }
  if (dot == 0) return true;
  const std::string::size_type slash = command.rfind('\\', dot - 1);
  if (slash == std::string::npos) return true;
  const std::string name = command.substr(slash + 1, dot - slash - 1);
  for (const char* editor : {"write", "wordpad", "notepad", "textpad"}) {
    if (EqualsNoCase(name.c_str(), editor)) return true;
  }
  return false;
}

void MakeTargetAbsolute(std::string& target, const std::string& baseFolder) {
  const bool hasDrive = target.size() > 1 && target[1] == ':';
  const bool fromRoot = !target.empty() && target[0] == '\\';
  if (!hasDrive && !fromRoot) target = baseFolder + target;
}

void PrepareViewerTarget(std::string& target, const std::string& viewer) {
  // The viewer takes what it is given from its own folder: lead it up to the
  // top of the drive first.
  std::string::size_type backslashes = 0;
  for (char c : viewer) backslashes += c == '\\';
  std::string up;
  for (std::string::size_type i = 1; i < backslashes; ++i) up += "..\\";
  if (!up.empty()) {
    if (StartsWith(target, ".\\")) {
      target = up + target.substr(2);
    } else if (!StartsWith(target, "\\")) {
      target = up + target;
    }
  }
  if (target.find(' ') != std::string::npos) target = "\"" + target + "\"";
}

void PrepareShellTarget(std::string& target) {
  if (!HasUrlTrigger(target)) return;
  if (GetDllVersion("shlwapi.dll") < DLL_VERSION_5_0) {
    EscapeUrl(target);
    return;
  }
  std::string canonical;
  if (TheShell().CanonicalizeUrl(target, 2 * target.size(),
                                 URLCANON_ESCAPE_SPACES_ONLY | URLCANON_DONT_ESCAPE_EXTRA_INFO,
                                 canonical) &&
      !canonical.empty()) {
    target = canonical;
  }
}
