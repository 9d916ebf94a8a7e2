#pragma once

#include <windows.h>

#include <string>

#include "robot.h"
#include "support/temp_folder.h"

// The sample distribution as the build assembles it, copied into a folder of
// the test's own, so that nothing a run writes reaches the build's copy.

// A copy of the assembled distribution with the given setup.exe at its top.
inline void CopyTree(const std::string& from, const std::string& to) {
  CreateDirectoryA(to.c_str(), nullptr);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((from + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      CopyTree(from + "\\" + name, to + "\\" + name);
    } else {
      CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

class SampleDistribution {
 public:
  explicit SampleDistribution(const char* setupExe) {
    CopyTree(robot::FromUnixPath(SAMPLE_DISTRIBUTION_DIR), folder_.Path());
    ready_ = CopyFileA(robot::FromUnixPath(setupExe).c_str(), Program().c_str(), FALSE) != FALSE;
  }
  bool Ready() const { return ready_; }
  std::string Program() const { return folder_.Join("setup.exe"); }
  std::string Folder() const { return folder_.Path(); }

 private:
  TempFolder folder_;
  bool ready_ = false;
};
