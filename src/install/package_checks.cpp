#include <string>

#include "install/package_installer.h"
#include "platform/binary_file.h"
#include "platform/device_platforms.h"
#include "platform/file_system.h"

namespace {
// By device code, from DEVICE_EPOC on: what the desktop installer of each
// platform is handed when a package comes without its archive.
const char* const kPackagePatterns[PLATFORM_COUNT] = {".sis", ".sis", ".ini", "\\*.*"};
}  // namespace

const char* CPackageInstaller::PackagePattern(int32_t deviceCode) {
  if (deviceCode < DEVICE_EPOC || deviceCode >= DEVICE_EPOC + PLATFORM_COUNT) return nullptr;
  return kPackagePatterns[deviceCode - DEVICE_EPOC];
}

void CPackageInstaller::CheckPackage(int32_t& ok, BinaryFile& file, const std::string& base,
                                     const std::string& name, const char* pattern) const {
  const std::string full = base + "\\" + name;
  if (HasApk(full)) return;
  if (!FindEntries(full + pattern).empty()) return;
  // "Neither ... nor ... not found": the report's wording as its readers know
  // it, double negative and all.
  const std::string line =
      "Neither files " + name + pattern + " nor " + name + ".apk in " + base + " not found.\r\n";
  file.Write(line.data(), line.size());
  ok = 0;
}

void CPackageInstaller::CheckPackageEpoc(int32_t& ok, BinaryFile& file, const std::string& base,
                                         const std::string& name) const {
  CheckPackage(ok, file, base, name, PackagePattern(DEVICE_EPOC));
}

void CPackageInstaller::CheckPackageNokia(int32_t& ok, BinaryFile& file, const std::string& base,
                                          const std::string& name) const {
  CheckPackage(ok, file, base, name, PackagePattern(DEVICE_N9210));
}

void CPackageInstaller::CheckPackagePocketPC(int32_t& ok, BinaryFile& file, const std::string& base,
                                             const std::string& name) const {
  CheckPackage(ok, file, base, name, PackagePattern(DEVICE_POCKETPC));
}

void CPackageInstaller::CheckPackagePalm(int32_t& ok, BinaryFile& file, const std::string& base,
                                         const std::string& name) const {
  CheckPackage(ok, file, base, name, PackagePattern(DEVICE_PALM));
}
