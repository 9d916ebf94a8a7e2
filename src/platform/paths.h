#pragma once

#include <string>

// Paths inside the program are Windows paths with backslashes; the arithmetic on
// them is the program's own ("everything up to the last backslash").

// Everything up to and including the last backslash; a path without a backslash
// is returned whole.
std::string FolderOfPath(const std::string& path);

// Everything after the last backslash; the whole path when it has none.
std::string NameOfPath(const std::string& path);

// The separators of this system and of Windows, swapped; used only where paths
// cross between the user's system and the program's Windows form.
std::string NativeToWindowsPath(const std::string& path);
std::string WindowsToNativePath(const std::string& path);
