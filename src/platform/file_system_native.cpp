#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/file_system.h"
#include "platform/native_path.h"
#include "platform/paths.h"

namespace {

bool Exists(const std::string& nativePath) {
  struct stat info;
  return stat(nativePath.c_str(), &info) == 0;
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// A distribution copied from a CD keeps the names' letter case as it was, while
// the program names its files in whatever case its scripts use: find each
// component in any case, the way Windows would. True when the path exists;
// resolved is then its name on this system, otherwise the part that exists so
// named and the rest as given. info, when asked for, is the path's stat.
bool ResolveInto(const std::string& path, std::string& resolved, struct stat* info) {
  struct stat own;
  struct stat& found = info ? *info : own;
  if (stat(path.c_str(), &found) == 0) {
    resolved = path;
    return true;
  }
  if (path == "." || path == "/") {
    resolved = path;
    return false;
  }
  const std::string::size_type slash = path.rfind('/');
  const std::string parentPath = slash == std::string::npos ? "."
                                 : slash == 0               ? "/"
                                                            : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string parent;
  struct stat parentInfo;
  const bool parentExists = ResolveInto(parentPath, parent, &parentInfo);
  // A name in the current folder stays without a folder in front of it.
  auto join = [&](const std::string& last) {
    return slash == std::string::npos ? last : Joined(parent, last);
  };
  if (name.empty()) {
    resolved = parent + "/";
    if (info) *info = parentInfo;
    return parentExists;
  }
  std::string actual;
  if (!parentExists || !S_ISDIR(parentInfo.st_mode) ||
      !FindInFolder(parent, parentInfo, name, actual)) {
    resolved = join(name);
    return false;
  }
  resolved = join(actual);
  return !info || stat(resolved.c_str(), info) == 0;
}

std::string Resolve(const std::string& windowsPath) {
  const std::string path = WindowsToNativePath(windowsPath);
  if (path.empty()) return path;
  std::string resolved;
  ResolveInto(path, resolved, nullptr);
  return resolved;
}

bool IsFolder(const std::string& nativePath) {
  struct stat info;
  return stat(nativePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsLink(const std::string& nativePath) {
  struct stat info;
  return lstat(nativePath.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// NTFS keeps a folder's names sorted with letters folded to capitals, and
// Wine gives them so; "." and ".." come before everything.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

int DotRank(const std::string& name) { return name == "." ? 0 : name == ".." ? 1 : 2; }

bool ComesFirst(const FindEntry& a, const FindEntry& b) {
  if (DotRank(a.name) != DotRank(b.name)) return DotRank(a.name) < DotRank(b.name);
  const size_t common = std::min(a.name.size(), b.name.size());
  for (size_t i = 0; i < common; ++i) {
    const unsigned char x = static_cast<unsigned char>(UpperAscii(a.name[i]));
    const unsigned char y = static_cast<unsigned char>(UpperAscii(b.name[i]));
    if (x != y) return x < y;
  }
  if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
  return a.name < b.name;  // the same but for case: capitals first
}

}  // namespace

std::string ResolveNativePath(const std::string& windowsPath) { return Resolve(windowsPath); }

FILE* OpenFileStream(const std::string& path, const char* mode) {
  const std::string nativePath = Resolve(path);
  if (IsFolder(nativePath)) {
    errno = EISDIR;
    return nullptr;
  }
  return std::fopen(nativePath.c_str(), mode);
}

bool PathExists(const std::string& path) { return Exists(Resolve(path)); }

std::vector<FindEntry> FindEntries(const std::string& pattern) {
  std::vector<FindEntry> entries;
  // Windows takes either slash as a separator, also inside a script's file name.
  const std::string::size_type slash = pattern.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? "." : pattern.substr(0, slash);
  const std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  const std::string nativeFolder = folder.empty() ? "/" : Resolve(folder);
  DIR* dir = opendir(nativeFolder.c_str());
  if (!dir) return entries;
  while (dirent* entry = readdir(dir)) {
    if (!MatchesWildcard(entry->d_name, namePattern)) continue;
    const std::string path = nativeFolder + "/" + entry->d_name;
    entries.push_back(FindEntry{entry->d_name, IsFolder(path), IsLink(path)});
  }
  closedir(dir);
  // Whatever walks a folder (the menu folders, the scripts in them) meets the
  // names in the order Windows gives them, not in the order of this disk.
  std::sort(entries.begin(), entries.end(), ComesFirst);
  return entries;
}

bool MakeFolder(const std::string& path) { return mkdir(Resolve(path).c_str(), 0777) == 0; }

bool RemoveFolder(const std::string& path) {
  const std::string nativePath = Resolve(path);
  // rmdir refuses a link; Windows removes a junction or folder link as a folder.
  if (IsLink(nativePath)) return IsFolder(nativePath) && unlink(nativePath.c_str()) == 0;
  return rmdir(nativePath.c_str()) == 0;
}

bool RemoveFile(const std::string& path) { return unlink(Resolve(path).c_str()) == 0; }

std::string GetTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = NativeToWindowsPath(tmp && *tmp ? tmp : "/tmp");
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

bool GetCurrentFolder(std::string& path) {
  char buffer[4096];
  if (!getcwd(buffer, sizeof buffer)) return false;
  path = NativeToWindowsPath(buffer);
  return true;
}

bool SetCurrentFolder(const std::string& path) { return chdir(Resolve(path).c_str()) == 0; }

bool GetFileTimes(const std::string& path, int64_t& accessTime, int64_t& modifyTime) {
  struct stat info;
  if (stat(Resolve(path).c_str(), &info) != 0) return false;
  accessTime = static_cast<int64_t>(info.st_atime);
  modifyTime = static_cast<int64_t>(info.st_mtime);
  return true;
}

bool GetFreeDiskSpace(const std::string& folder, uint64_t& bytes) {
  struct statvfs info;
  if (statvfs(Resolve(folder).c_str(), &info) != 0) return false;
  bytes = static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
  return true;
}
