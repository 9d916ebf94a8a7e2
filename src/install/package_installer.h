#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/thread.h"

class BinaryFile;

// The installer object: hands a package's files to its platform's desktop
// installer, and answers the package questions of the distribution check.
class CPackageInstaller {
 public:
  // True when the package's archive, packagePath + ".APK", is there.
  bool HasApk(const std::string& packagePath) const;

  // The distribution check's package tests, one per device code. A package
  // base\name is present when its archive is there, or else the platform's own
  // files: name + pattern in base. When neither is, the test writes its line
  // into the report and clears ok.
  void CheckPackageEpoc(int32_t& ok, BinaryFile& file, const std::string& base,
                        const std::string& name) const;
  void CheckPackageNokia(int32_t& ok, BinaryFile& file, const std::string& base,
                         const std::string& name) const;
  void CheckPackagePocketPC(int32_t& ok, BinaryFile& file, const std::string& base,
                            const std::string& name) const;
  void CheckPackagePalm(int32_t& ok, BinaryFile& file, const std::string& base,
                        const std::string& name) const;
  void CheckPackage(int32_t& ok, BinaryFile& file, const std::string& base, const std::string& name,
                    const char* pattern) const;
  // The pattern of a device code's packages without an archive: ".sis" (EPOC,
  // N9210), ".ini" (Pocket PC), "\*.*" (Palm: a folder of that name); null for
  // any other code.
  static const char* PackagePattern(int32_t deviceCode);

  // The watcher thread while it runs; the thread clears it when it ends.
  std::atomic<ThreadHandle> m_hWatchThread{nullptr};
  // Shared with the watcher, read afresh every cycle: 1 tells it to stop.
  std::atomic<int32_t> m_bStopWatching{0};
  // Nokia: one more than the number of the installer dialog last answered.
  std::atomic<int32_t> m_nAnswered{0};
  // The folder the last archive was unpacked into; empty until the first.
  std::string m_strTempFolder;
};
