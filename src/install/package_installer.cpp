/*
 * Takes an archive as present when the search returns any entry.
 */
#include "install/package_installer.h"

#include "platform/file_system.h"

bool CPackageInstaller::HasApk(const std::string& packagePath) const {
  return !FindEntries(packagePath + ".APK").empty();
}
