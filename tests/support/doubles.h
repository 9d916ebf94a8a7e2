#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/progress.h"
#include "platform/screen.h"

// Test doubles of the seams; install them with ScopedSeam.

struct ShownMessage {
  std::string text;
  bool hasText = true;
  std::string caption;
  bool hasCaption = true;
  unsigned style = 0;
};

class RecordingMessageBoxes : public MessageBoxes {
 public:
  int Show(const char* text, const char* caption, unsigned style) override {
    shown.push_back(ShownMessage{text ? text : "", text != nullptr, caption ? caption : "",
                                 caption != nullptr, style});
    if (answers.empty()) return (style & 0xF) == BOX_YESNO ? ANSWER_NO : ANSWER_OK;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // The texts shown, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& message : shown) texts.push_back(message.text);
    return texts;
  }
  std::vector<ShownMessage> shown;
  std::deque<int> answers;
};

// Time moves only when the test says, or by a fixed step at every reading.
class FakeClock : public Clock {
 public:
  uint32_t TickCount() override {
    const uint32_t value = now;
    now += step;
    return value;
  }
  uint32_t now = 1000;
  uint32_t step = 0;
};

struct ProgressCall {
  std::string what;  // "text", "pos", "pump", "destroy"
  std::string text;
  int a = 0;
  int b = 0;
};

// Records what the code under test does with its progress windows; its Cancel
// button is "pressed" at the given pump.
class RecordingProgressWindows : public ProgressWindows {
 public:
  class Window : public ProgressWindow {
   public:
    Window(RecordingProgressWindows& owner, uint8_t* running) : owner_(owner), running_(running) {}
    ~Window() override { owner_.calls.push_back({"destroy", "", 0, 0}); }
    void SetText(const std::string& text, int minimum, int maximum) override {
      owner_.calls.push_back({"text", text, minimum, maximum});
    }
    void SetPos(int position) override { owner_.calls.push_back({"pos", "", position, 0}); }
    bool PumpMessages() override {
      owner_.calls.push_back({"pump", "", 0, 0});
      if (++owner_.pumps == owner_.cancelAtPump) *running_ = 0;
      return true;
    }

   private:
    RecordingProgressWindows& owner_;
    uint8_t* running_;
  };

  std::unique_ptr<ProgressWindow> Create(uint8_t* running, bool hideCancel,
                                         const std::string& title) override {
    ++created;
    lastHideCancel = hideCancel;
    lastTitle = title;
    return std::make_unique<Window>(*this, running);
  }

  int Count(const std::string& what) const {
    int n = 0;
    for (const ProgressCall& call : calls) n += call.what == what;
    return n;
  }

  std::vector<ProgressCall> calls;
  int created = 0;
  int pumps = 0;
  int cancelAtPump = -1;
  bool lastHideCancel = false;
  std::string lastTitle;
};

class FixedProcess : public ProcessEnvironment {
 public:
  bool GetProgramPath(std::string& path) override {
    path = programPath;
    return hasPath;
  }
  std::string CommandLine() override { return commandLine; }
  // The process goes on: the exit code is only written down.
  void Exit(int exitCode) override { exitCodes.push_back(exitCode); }
  std::string programPath = "C:\\cd\\setup.exe";
  bool hasPath = true;
  std::string commandLine = "C:\\cd\\setup.exe";
  std::vector<int> exitCodes;
};

class FixedScreen : public Screen {
 public:
  ScreenSize GetSize() override { return size; }
  ScreenSize size{1024, 768};
};

#include <map>
#include <utility>

#include "platform/registry.h"
#include "platform/text.h"

// A registry of the keys a test writes, answering as the system's does: key
// names match in any case; a key without a default value, or with one that is
// no text, exists but reads as kNoValue; an empty text reads as an empty text.
// The classes root shows the machine's classes (HKLM\Software\Classes), and
// what is written under it lands there, as on Windows and Wine.
class FakeRegistry : public Registry {
 public:
  void SetDefault(RegistryRoot root, const std::string& subkey, const std::string& value) {
    keys_[Key(root, subkey)] = {Default::kText, value};
  }
  // A default value of another type than text (a number, binary data).
  void SetNonTextDefault(RegistryRoot root, const std::string& subkey) {
    keys_[Key(root, subkey)] = {Default::kOtherType, std::string()};
  }
  void AddKey(RegistryRoot root, const std::string& subkey) {
    keys_.emplace(Key(root, subkey), Entry{Default::kNone, std::string()});
  }
  bool KeyExists(RegistryRoot root, const std::string& subkey) override {
    return keys_.count(Key(root, subkey)) != 0;
  }
  RegistryRead ReadDefault(RegistryRoot root, const std::string& subkey, size_t bufferSize, bool,
                           std::string& value) override {
    const auto found = keys_.find(Key(root, subkey));
    if (found == keys_.end()) return RegistryRead::kNoKey;
    if (found->second.kind != Default::kText || found->second.text.size() >= bufferSize)
      return RegistryRead::kNoValue;
    value = found->second.text;
    return RegistryRead::kOk;
  }

 private:
  enum class Default { kNone, kText, kOtherType };
  struct Entry {
    Default kind;
    std::string text;
  };
  static std::string Key(RegistryRoot root, const std::string& subkey) {
    std::string folded = subkey;
    if (root == RegistryRoot::kClassesRoot) {
      // Windows takes one leading backslash under the classes root as no backslash.
      if (!folded.empty() && folded[0] == '\\') folded.erase(0, 1);
      folded = "Software\\Classes\\" + folded;
    }
    for (char& c : folded) c = FoldAscii(c);
    return folded;
  }
  // Every key by its path below the machine's root.
  std::map<std::string, Entry> keys_;
};

// The Palm install tool as the Palm software registers it: one installer, so
// that start-up goes on to the splash.
inline void RegisterPalmInstaller(FakeRegistry& registry) {
  registry.AddKey(RegistryRoot::kClassesRoot, ".PRC");
  registry.SetDefault(RegistryRoot::kLocalMachine,
                      "Software\\Classes\\prcFile\\shell\\open\\command",
                      "C:\\Palm\\Instaide.exe %1");
}

#include "platform/shell.h"

struct ShellCall {
  WindowHandle owner = nullptr;
  std::string verb;
  std::string file;
  bool hasParameters = false;
  std::string parameters;
  bool hasFolder = false;
  std::string folder;
  int show = 0;
};

struct CanonicalizeCall {
  std::string url;
  size_t bufferSize = 0;
  unsigned flags = 0;
};

// Records what the shell is asked to do. Natively it does nothing more and
// gives the answers set by the test; under Wine it can pass every request on
// to the real shell (forwardTo), so that a test sees both the request and what
// came of it.
class RecordingShell : public Shell {
 public:
  intptr_t Execute(WindowHandle owner, const char* verb, const char* file, const char* parameters,
                   const char* folder, int show) override {
    calls.push_back(ShellCall{owner, verb ? verb : "", file ? file : "", parameters != nullptr,
                              parameters ? parameters : "", folder != nullptr, folder ? folder : "",
                              show});
    return forwardTo ? forwardTo->Execute(owner, verb, file, parameters, folder, show) : 42;
  }
  DllVersionQuery QueryDllVersion(const std::string& library, DllVersionInfo& info) override {
    versionQueries.push_back(library);
    if (forwardTo) return forwardTo->QueryDllVersion(library, info);
    if (versionAnswer == DllVersionQuery::kOk) info = version;
    return versionAnswer;
  }
  bool CanonicalizeUrl(const std::string& url, size_t bufferSize, unsigned flags,
                       std::string& result) override {
    canonicalizations.push_back(CanonicalizeCall{url, bufferSize, flags});
    if (forwardTo) return forwardTo->CanonicalizeUrl(url, bufferSize, flags, result);
    if (canonicalSucceeds) result = canonicalResult;
    return canonicalSucceeds;
  }

  Shell* forwardTo = nullptr;
  std::vector<ShellCall> calls;
  std::vector<std::string> versionQueries;
  std::vector<CanonicalizeCall> canonicalizations;
  DllVersionQuery versionAnswer = DllVersionQuery::kNoLibrary;
  DllVersionInfo version;
  bool canonicalSucceeds = false;
  std::string canonicalResult;
};

#include <algorithm>

#include "platform/process_list.h"

// A system with the processes a test lists. By default an NT-family system on
// which only this program runs.
class FakeProcessList : public ProcessList {
 public:
  bool QueryOsFamily(uint32_t structSize, uint32_t& family) override {
    versionSizesAsked.push_back(structSize);
    if (std::find(versionSizesAccepted.begin(), versionSizesAccepted.end(), structSize) ==
        versionSizesAccepted.end()) {
      return false;
    }
    family = osFamily;
    return true;
  }
  uint32_t CurrentProcessId() override { return ownId; }
  bool TakeSnapshot(std::vector<ProcessEntry>& entries) override {
    ++snapshotsTaken;
    if (!hasToolhelp || snapshot.empty()) return false;
    entries = snapshot;
    return true;
  }
  bool OwnModuleBaseName(std::string& name) override {
    if (!ownModuleReadable) return false;
    name = ownModule;
    return true;
  }
  bool EnumProcessIds(size_t capacity, std::vector<uint32_t>& ids) override {
    ++enumerations;
    idCapacity = capacity;
    if (!hasPsapi) return false;
    ids = processIds;  // handed over whole: the caller keeps to its room
    return true;
  }
  bool FirstModuleBaseName(uint32_t id, std::string& name) override {
    const auto found = modules.find(id);
    if (found == modules.end()) return false;
    name = found->second;
    return true;
  }

  std::vector<uint32_t> versionSizesAccepted = {VERSION_INFO_EX_SIZE, VERSION_INFO_SIZE};
  uint32_t osFamily = OS_FAMILY_NT;
  uint32_t ownId = 100;
  bool hasToolhelp = true;
  std::vector<ProcessEntry> snapshot = {{4, "System"}, {100, "setup.exe"}};
  bool hasPsapi = true;
  bool ownModuleReadable = true;
  std::string ownModule = "setup.exe";
  std::vector<uint32_t> processIds = {4, 100};
  std::map<uint32_t, std::string> modules = {{100, "setup.exe"}};

  std::vector<uint32_t> versionSizesAsked;
  int snapshotsTaken = 0;
  int enumerations = 0;
  size_t idCapacity = 0;
};

#include "ui/splash_screen.h"

// A splash that ends with the given result without loading anything.
class FixedSplash : public SplashScreen {
 public:
  int RunModal() override {
    ++runs;
    return result;
  }
  int result = SPLASH_LOADED;
  int runs = 0;
};

#include "ui/wizard_ui.h"

// Every page ends at once, as one whose window could not be made: for tests of
// what comes before the pages.
class NoPages : public WizardUI {
 public:
  PageAnswer RunPage(WizardPage&) override {
    ++shown;
    return PageAnswer{};
  }
  int shown = 0;
};

// The steps of start-up before the wizard rectangle, stood in for: the program
// runs alone, a Palm installer is there, the splash has loaded, and the wizard
// after them shows no page.
struct StartUpStandIns {
  StartUpStandIns() { RegisterPalmInstaller(registry); }
  FakeProcessList processes;
  FakeRegistry registry;
  FixedSplash splash;
  NoPages pages;
  ScopedSeam<ProcessList> useProcesses{processes};
  ScopedSeam<Registry> useRegistry{registry};
  ScopedSeam<SplashScreen> useSplash{splash};
  ScopedSeam<WizardUI> usePages{pages};
};
