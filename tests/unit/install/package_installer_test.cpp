#include "install/package_installer.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace {

TEST(HasApk, FindsTheArchiveBesideThePackagePathInAnyCase) {
  struct Case {
    const char* file;  // what the package folder holds
    bool expected;
  } cases[] = {
      {"games.APK", true},  {"games.apk", true},  // a CD copied by hand keeps whatever case it had
      {"Games.Apk", true},  {"games", false},     // the plain package is no archive
      {"games.sis", false}, {"games.APK.bak", false}, {"games2.APK", false}, {"other.APK", false},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.Write(std::string("english\\") + c.file, "TOMA");
    EXPECT_EQ(CPackageInstaller().HasApk(folder.Join("english\\games")), c.expected) << c.file;
  }
  TempFolder empty;
  EXPECT_FALSE(CPackageInstaller().HasApk(empty.Join("no-such-folder\\games")));
}

}  // namespace
