#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The file system as the program sees it: Windows paths, names matched without
// regard to case. The Windows build passes the calls through; the native build
// maps the separators and finds each name in any case, as Windows would.

// fopen with the program's path; reading a folder fails as it does on Windows.
FILE* OpenFileStream(const std::string& path, const char* mode);

// Anything (file or folder) at the path; no wildcards.
bool PathExists(const std::string& path);

struct FindEntry {
  std::string name;  // the entry's own name, without its folder
  bool isFolder = false;
};

// The entries matching a pattern whose last component may hold * and ?, as
// FindFirstFileA and FindNextFileA give them: "." and ".." included where they
// match, the folder part found in any letter case, either slash a separator,
// and the names in the order Windows' file systems keep ("." and "..", then by
// name with letters folded to capitals).
std::vector<FindEntry> FindEntries(const std::string& pattern);

bool MakeFolder(const std::string& path);
bool RemoveFolder(const std::string& path);
bool RemoveFile(const std::string& path);

// The folder for temporary files, with a trailing backslash.
std::string GetTempFolder();

bool GetCurrentFolder(std::string& path);
bool SetCurrentFolder(const std::string& path);

// Last-access and last-write times of a file, in seconds since 1970 (UTC).
bool GetFileTimes(const std::string& path, int64_t& accessTime, int64_t& modifyTime);

// Bytes this process may still write on the drive that holds an existing
// folder; false when the system cannot tell.
bool GetFreeDiskSpace(const std::string& folder, uint64_t& bytes);

// Windows' wildcard rule for one name: * matches any run of characters and ?
// exactly one, letters match in any case, and dots and stars at the end of the
// pattern also match the end of the name ("*.*" matches every name, also one
// without a dot).
bool MatchesWildcard(const std::string& name, const std::string& pattern);
