#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/thread.h"

// The installer object: hands a package's files to its platform's desktop
// installer, and answers the package questions of the distribution check.
class CPackageInstaller {
 public:
  // True when the package's archive, packagePath + ".APK", is there.
  bool HasApk(const std::string& packagePath) const;

  // The watcher thread while it runs; the thread clears it when it ends.
  std::atomic<ThreadHandle> m_hWatchThread{nullptr};
  // Shared with the watcher, read afresh every cycle: 1 tells it to stop.
  std::atomic<int32_t> m_bStopWatching{0};
  // Nokia: one more than the number of the installer dialog last answered.
  std::atomic<int32_t> m_nAnswered{0};
  // The folder the last archive was unpacked into; empty until the first.
  std::string m_strTempFolder;
};
