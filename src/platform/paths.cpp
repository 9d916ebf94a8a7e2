/*
 * Splits paths at the last backslash and swaps separators, working on the text alone without
 * touching the disk.
 */
#include "platform/paths.h"

#include <algorithm>

std::string FolderOfPath(const std::string& path) {
  const std::string::size_type slash = path.rfind('\\');
  // For "C:\a\b.txt" slash is 4, so five characters, "C:\a\", are kept.
  return slash == std::string::npos ? path : path.substr(0, slash + 1);
}

std::string NameOfPath(const std::string& path) {
  const std::string::size_type slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string NativeToWindowsPath(const std::string& path) {
  std::string result = path;
  std::replace(result.begin(), result.end(), '/', '\\');
  return result;
}

std::string WindowsToNativePath(const std::string& path) {
  std::string result = path;
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}
