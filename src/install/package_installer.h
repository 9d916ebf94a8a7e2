#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "install/install_procedures.h"
#include "platform/thread.h"

class BinaryFile;

// The installer object: hands a package's files to its platform's desktop
// installer, and answers the package questions of the distribution check.
//
// A package path is the menu's script folder, its package folder and the
// option's file, without extension. It names an archive when path + ".APK"
// exists; otherwise plain files on the distribution: a Palm folder, an EPOC or
// Nokia path + ".sis", a Pocket PC path + ".ini".
class CPackageInstaller : public InstallProcedures {
 public:
  CPackageInstaller() = default;
  // Waits for a watcher that is still on its last cycle: it works on this object.
  ~CPackageInstaller() override;
  CPackageInstaller(const CPackageInstaller&) = delete;
  CPackageInstaller& operator=(const CPackageInstaller&) = delete;

  // True when the installer was started and has ended, whatever it did; false
  // after the procedure's own message.
  bool InstallPalm(const std::string& packagePath) override;
  bool InstallEpoc(const std::string& packagePath) override;
  bool InstallNokia(const std::string& packagePath) override;
  bool InstallPocketPC(const std::string& packagePath) override;

  // True when the package's archive, packagePath + ".APK", is there.
  bool HasApk(const std::string& packagePath) const;
  // Unpacks the archive into a fresh folder under "%TMP%" named after the
  // package (folder, also kept in m_strTempFolder). On a failed extraction the
  // folder is removed again.
  bool UnpackApk(const std::string& packagePath, std::string& folder);
  // Deletes m_strTempFolder with all it holds.
  void RemoveTempFolder();
  // Deletes a folder's files and sub-folders and then the folder; failures do
  // not stop the walk. A link inside is removed as an entry, never entered.
  static void DeleteFolderTree(const std::string& folder);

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

 private:
  struct Platform;
  bool Install(const Platform& platform, const std::string& packagePath);
  bool StartAndWait(const Platform& platform, const std::vector<std::string>& files);
  void WaitForWatcherToEnd();
};
