// Any bytes as the desktop the installer watchers look at: window titles and
// controls belong to other programs. The input is cut at bytes 0x01 into
// windows; a window at 0x02 into its title and controls; a control at 0x03
// into class and text. Each watcher runs one cycle over them; the input as a
// whole is also expanded as an environment text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "install/installer_watch.h"
#include "install/package_installer.h"
#include "platform/environment.h"
#include "support/install_doubles.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// One cycle: the sleep of the cycle tells the watcher to stop after its look.
class OneCycle : public Sleeper {
 public:
  explicit OneCycle(CPackageInstaller& installer) : installer_(installer) {}
  void SleepFor(uint32_t) override { installer_.m_bStopWatching = 1; }

 private:
  CPackageInstaller& installer_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  FakeDesktop desktop;
  for (const std::string& window : Split(input, '\x01')) {
    const std::vector<std::string> parts = Split(window, '\x02');
    std::vector<FakeDesktop::Control> controls;
    for (size_t i = 1; i < parts.size(); ++i) {
      const std::vector<std::string> control = Split(parts[i], '\x03');
      controls.push_back({control[0], control.size() > 1 ? control[1] : std::string()});
    }
    desktop.Add(parts[0], controls);
  }
  ScopedSeam<DesktopWindows> useDesktop(desktop);
  DeferredThreads threads;
  ScopedSeam<Threads> useThreads(threads);
  for (const ThreadProc watcher : {WatchEpocInstaller, WatchNokiaInstaller}) {
    CPackageInstaller installer;
    OneCycle cycle(installer);
    ScopedSeam<Sleeper> useSleeper(cycle);
    installer.m_hWatchThread = reinterpret_cast<ThreadHandle>(1);
    if (watcher(&installer) != 0 || installer.m_hWatchThread.load() != nullptr) std::abort();
    if (installer.m_nAnswered < 0 || installer.m_nAnswered > 3) std::abort();
  }
  // Every message went to a window of the desktop, and only its own kinds.
  for (const FakeDesktop::Message& message : desktop.Sent()) {
    if (message.message != WINDOW_CLOSE && message.message != WINDOW_COMMAND) std::abort();
  }

  const std::string expanded =
      ExpandVariables(input, [](const std::string& name, std::string& value) {
        if (name != "TMP") return false;
        value = "C:\\Temp";
        return true;
      });
  if (input.find('%') == std::string::npos && expanded != input) std::abort();
  return 0;
}
