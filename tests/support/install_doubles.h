#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "platform/desktop_windows.h"
#include "platform/environment.h"
#include "platform/sleep.h"
#include "platform/thread.h"

// Doubles of the seams the install procedures and their watchers use; install
// them with ScopedSeam. Those a watcher thread reaches are safe to call from
// two threads at once.

// Installers that start as the test says and run for a given number of
// exit-code queries (or for as long as a test's condition holds).
class FakeChildProcesses : public ChildProcesses {
 public:
  struct Start {
    bool byShell = false;
    std::string commandLine;  // by command line
    std::string verb, file, parameters;
    int show = 0;
  };

  bool StartCommandLine(const std::string& commandLine, ProcessHandle& process,
                        uint32_t& lastError) override {
    starts.push_back(Start{false, commandLine, "", "", "", 0});
    return Started(process, lastError);
  }
  bool StartWithShell(const std::string& verb, const std::string& file,
                      const std::string& parameters, int show, ProcessHandle& process) override {
    starts.push_back(Start{true, "", verb, file, parameters, show});
    uint32_t unused = 0;
    return Started(process, unused);
  }
  bool QueryExitCode(ProcessHandle process, uint32_t& code) override {
    ++queries;
    if (process != handle) return false;  // as the system answers for a null handle
    const bool running = stillRunning ? stillRunning() : queries <= runningQueries;
    code = running ? PROCESS_STILL_ACTIVE : exitCode;
    return true;
  }
  void Close(ProcessHandle process) override { closed.push_back(process); }

  // What the next start does.
  bool startSucceeds = true;
  uint32_t startError = ERROR_NO_SUCH_FILE;
  bool givesHandle = true;  // false: started, but the shell gives no handle
  int runningQueries = 3;   // the first so many queries find it running
  std::function<bool()> stillRunning;
  uint32_t exitCode = 0;

  std::vector<Start> starts;
  int queries = 0;
  std::vector<ProcessHandle> closed;
  ProcessHandle const handle = reinterpret_cast<ProcessHandle>(0x5150);

 private:
  bool Started(ProcessHandle& process, uint32_t& lastError) {
    if (!startSucceeds) {
      lastError = startError;
      return false;
    }
    process = givesHandle ? handle : nullptr;
    return true;
  }
};

// Returns at once and counts what it was asked to wait, per interval. A hook
// may act at each sleep (end an installer, set a flag).
class CountingSleeper : public Sleeper {
 public:
  void SleepFor(uint32_t milliseconds) override {
    std::function<void()> hook;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++counts_[milliseconds];
      hook = onSleep;
    }
    if (hook) hook();
    // A watcher thread running against this double must not spin the CPU.
    if (yieldReally) Default().SleepFor(1);
  }
  int Count(uint32_t milliseconds) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = counts_.find(milliseconds);
    return found == counts_.end() ? 0 : found->second;
  }
  // Set before any thread uses the double.
  std::function<void()> onSleep;
  bool yieldReally = false;

 private:
  mutable std::mutex mutex_;
  std::map<uint32_t, int> counts_;
};

// Keeps the threads it is asked to start, to be run by the test on its own
// thread when it chooses; the handles are tokens it can recognise.
class DeferredThreads : public Threads {
 public:
  struct Pending {
    ThreadProc procedure;
    void* argument;
    ThreadHandle handle;
  };
  bool Start(ThreadProc procedure, void* argument, std::atomic<ThreadHandle>& slot) override {
    if (!startSucceeds) return false;
    const ThreadHandle handle = reinterpret_cast<ThreadHandle>(0x7000 + started.size());
    started.push_back(Pending{procedure, argument, handle});
    slot.store(handle);
    return true;
  }
  void Close(ThreadHandle thread) override { closed.push_back(thread); }
  // Runs the last thread started to its end; its exit code.
  uint32_t RunLast() { return started.back().procedure(started.back().argument); }

  bool startSucceeds = true;
  std::vector<Pending> started;
  std::vector<ThreadHandle> closed;
};

// Variables the test sets; expansion by Windows' rule. A fixed result may
// stand in for the call's (0: the call fails).
class FakeEnvironment : public Environment {
 public:
  uint32_t Expand(const std::string& text, size_t bufferSize, std::string& expanded) override {
    if (fixedResult >= 0) return static_cast<uint32_t>(fixedResult);
    const std::string expansion =
        ExpandVariables(text, [this](const std::string& name, std::string& value) {
          const auto found = variables.find(name);
          if (found == variables.end()) return false;
          value = found->second;
          return true;
        });
    return ExpansionResult(expansion, bufferSize, expanded);
  }
  std::map<std::string, std::string> variables;
  int64_t fixedResult = -1;
};

// Top-level windows with titles and child controls, as the tests lay them out.
// A window closes when it gets WM_CLOSE or a command, as the installers' do.
class FakeDesktop : public DesktopWindows {
 public:
  struct Control {
    std::string className;
    std::string text;
  };
  struct Message {
    WindowHandle window;
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
  };

  WindowHandle Add(const std::string& title, const std::vector<Control>& controls = {}) {
    std::lock_guard<std::mutex> lock(mutex_);
    windows_.push_back(Window{title, controls, true});
    return HandleOf(windows_.size() - 1);
  }
  void VisitTopLevel(WindowVisitor visit, void* argument) override {
    std::vector<WindowHandle> open;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++visits_;
      for (size_t i = 0; i < windows_.size(); ++i) {
        if (windows_[i].open) open.push_back(HandleOf(i));
      }
    }
    for (WindowHandle window : open) {
      if (!visit(window, argument)) break;
    }
  }
  std::string GetText(WindowHandle window, size_t capacity) override {
    std::lock_guard<std::mutex> lock(mutex_);
    const Window* found = Find(window);
    if (!found || capacity == 0) return std::string();
    return found->title.substr(0, capacity - 1);
  }
  // Class and text in any letter case, as FindWindowExA takes them.
  WindowHandle FindChild(WindowHandle parent, const char* className, const char* text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++childSearches_;
    const Window* found = Find(parent);
    if (!found) return nullptr;
    for (size_t i = 0; i < found->controls.size(); ++i) {
      const Control& control = found->controls[i];
      if ((!className || SameText(control.className, className)) &&
          (!text || SameText(control.text, text))) {
        return reinterpret_cast<WindowHandle>(reinterpret_cast<uintptr_t>(parent) * 100 + i + 1);
      }
    }
    return nullptr;
  }
  intptr_t Send(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) override {
    std::lock_guard<std::mutex> lock(mutex_);
    sent_.push_back(Message{window, message, wParam, lParam});
    Window* found = Find(window);
    if (found && (message == WINDOW_CLOSE || message == WINDOW_COMMAND)) found->open = false;
    return 0;
  }

  std::vector<Message> Sent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
  }
  bool IsOpen(WindowHandle window) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Window* found = const_cast<FakeDesktop*>(this)->Find(window);
    return found && found->open;
  }
  int Visits() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return visits_;
  }
  int ChildSearches() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return childSearches_;
  }

 private:
  struct Window {
    std::string title;
    std::vector<Control> controls;
    bool open;
  };
  static WindowHandle HandleOf(size_t index) {
    return reinterpret_cast<WindowHandle>(static_cast<uintptr_t>(index + 1));
  }
  Window* Find(WindowHandle window) {
    const uintptr_t index = reinterpret_cast<uintptr_t>(window);
    return index >= 1 && index <= windows_.size() ? &windows_[index - 1] : nullptr;
  }
  // Letters of code page 1252 in either case, as Windows compares them.
  static unsigned char Fold(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    return c;
  }
  static bool SameText(const std::string& a, const char* b) {
    const std::string other(b);
    if (a.size() != other.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(other[i])))
        return false;
    }
    return true;
  }

  mutable std::mutex mutex_;
  std::vector<Window> windows_;
  std::vector<Message> sent_;
  int visits_ = 0;
  int childSearches_ = 0;
};
