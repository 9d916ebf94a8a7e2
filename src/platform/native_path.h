#pragma once

#include <string>

// The native file system's own path for a path in the program's Windows form:
// separators mapped, and each existing component found in any letter case, as
// Windows would find it. Native build only.
std::string ResolveNativePath(const std::string& windowsPath);
