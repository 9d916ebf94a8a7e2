// Any bytes as what the launchers are given: the target or program line comes
// from a menu script, the HTML class and its open command from the machine's
// registry, the canonical form from the shell. The input is cut at bytes 0x01
// into target, viewer, base folder, class name, open command and canonical
// form; its first byte says which of them the registry and the shell give.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "actions/document_launcher.h"
#include "actions/escape_url.h"
#include "actions/program_launcher.h"
#include "platform/registry.h"
#include "platform/shell.h"

namespace {

struct Machine {
  uint8_t flags = 0;
  std::string className, command, canonical;
};
Machine g_machine;

// Bits of the first byte.
constexpr uint8_t kHasHtml = 1, kHasHtm = 2, kClassReads = 4, kHasCommand = 8, kCommandReads = 16,
                  kNewShlwapi = 32, kCanonicalises = 64;

class InputRegistry : public Registry {
 public:
  bool KeyExists(RegistryRoot, const std::string&) override { return false; }
  RegistryRead ReadDefault(RegistryRoot, const std::string& subkey, size_t bufferSize, bool,
                           std::string& value) override {
    const uint8_t f = g_machine.flags;
    const std::string* answer = nullptr;
    bool exists = false, reads = false;
    if (subkey == ".html" || subkey == ".htm") {
      exists = (f & (subkey == ".html" ? kHasHtml : kHasHtm)) != 0;
      reads = (f & kClassReads) != 0;
      answer = &g_machine.className;
    } else {
      exists = (f & kHasCommand) != 0;
      reads = (f & kCommandReads) != 0;
      answer = &g_machine.command;
    }
    if (!exists) return RegistryRead::kNoKey;
    if (!reads || answer->size() >= bufferSize) return RegistryRead::kNoValue;
    value = *answer;
    return RegistryRead::kOk;
  }
};

class CountingShell : public Shell {
 public:
  intptr_t Execute(WindowHandle, const char* verb, const char* file, const char*, const char*,
                   int) override {
    if (!verb || !file) __builtin_trap();
    ++executed;
    lastFile = file;
    return 42;
  }
  DllVersionQuery QueryDllVersion(const std::string&, DllVersionInfo& info) override {
    info.major = (g_machine.flags & kNewShlwapi) ? 6 : 4;
    return DllVersionQuery::kOk;
  }
  bool CanonicalizeUrl(const std::string&, size_t bufferSize, unsigned,
                       std::string& result) override {
    if (!(g_machine.flags & kCanonicalises) || g_machine.canonical.size() >= bufferSize)
      return false;
    result = g_machine.canonical;
    return true;
  }
  int executed = 0;
  std::string lastFile;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static InputRegistry registry;
  static CountingShell shell;
  static ScopedSeam<Registry> useRegistry(registry);
  static ScopedSeam<Shell> useShell(shell);
  if (size == 0) return 0;

  std::vector<std::string> fields(6);
  size_t field = 0;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0x01 && field + 1 < fields.size()) {
      ++field;
    } else {
      fields[field] += static_cast<char>(data[i]);
    }
  }
  g_machine = Machine{data[0], fields[3], fields[4], fields[5]};

  shell.executed = 0;
  CDocumentLauncher(nullptr, fields[0], fields[1], fields[2]).Open();
  CProgramLauncher(nullptr, fields[0], fields[2]).Run();
  if (shell.executed != 2) __builtin_trap();

  const ProgramStart start = PlanProgramStart(fields[0], fields[2]);
  if (start.split && start.file.compare(start.file.size() - 4, 4, ".exe") != 0) __builtin_trap();

  std::string escaped = fields[0];
  EscapeUrl(escaped);
  if (escaped.find_first_of(" <>\"#+{}|\\^~[]`") != std::string::npos) __builtin_trap();
  IsEditorCommand(fields[4]);
  return 0;
}
