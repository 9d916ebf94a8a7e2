/*
 * Carries out file and folder operations through the ANSI Win32 calls, most of them a single call.
 * The caller learns that something failed but not why. Out parameters are written only on success,
 * so a failed query leaves the caller's values as they were.
 */
#include <windows.h>

#include "platform/file_system.h"
#include "platform/file_times_win.h"

FILE* OpenFileStream(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

bool PathExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<FindEntry> FindEntries(const std::string& pattern) {
  std::vector<FindEntry> entries;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(pattern.c_str(), &data);
  // A pattern that matches nothing and a search that fails both give an empty list.
  if (find == INVALID_HANDLE_VALUE) return entries;
  // FindFirstFileA has already filled data with the first match, so it is stored before the next
  // is asked for; "*" also yields "." and "..".
  do {
    entries.push_back(FindEntry{data.cFileName,
                                (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                                (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0});
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return entries;
}

bool MakeFolder(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != 0; }

bool RemoveFolder(const std::string& path) { return RemoveDirectoryA(path.c_str()) != 0; }

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

std::string GetTempFolder() {
  char buffer[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof buffer, buffer);
  // When the buffer is too small the call returns the size it needs, so a length of sizeof buffer
  // or more means no usable path.
  if (length == 0 || length >= sizeof buffer) return ".\\";
  std::string folder(buffer, length);
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

bool GetCurrentFolder(std::string& path) {
  char buffer[MAX_PATH + 1];
  const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  if (length == 0 || length >= sizeof buffer) return false;
  path.assign(buffer, length);
  return true;
}

bool SetCurrentFolder(const std::string& path) { return SetCurrentDirectoryA(path.c_str()) != 0; }

bool GetFileTimes(const std::string& path, int64_t& accessTime, int64_t& modifyTime) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
  accessTime = FileTimeToUnix(data.ftLastAccessTime);
  modifyTime = FileTimeToUnix(data.ftLastWriteTime);
  return true;
}

bool GetFreeDiskSpace(const std::string& folder, uint64_t& bytes) {
  ULARGE_INTEGER available;
  // The first figure is what the calling user may use, which a quota can make smaller than the
  // disk's free space.
  if (!GetDiskFreeSpaceExA(folder.c_str(), &available, nullptr, nullptr)) return false;
  bytes = available.QuadPart;
  return true;
}
