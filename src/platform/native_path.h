#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

// The native file system's own path for a path in the program's Windows form:
// separators mapped, and each existing component found in any letter case, as
// Windows would find it. Native build only.
std::string ResolveNativePath(const std::string& windowsPath);

// The entry of an existing native folder (folderInfo: its stat) whose name
// equals name in any letter case: true, with actual set to the name as the
// folder holds it (name itself when it is there as given). Each folder is read
// once and then kept up to date, so that n look-ups in one folder cost O(n)
// whoever adds or removes its entries meanwhile.
bool FindInFolder(const std::string& folder, const struct stat& folderInfo, const std::string& name,
                  std::string& actual);

// How many times a folder's entries have been read whole, by this process.
uint64_t FolderReadCount();
