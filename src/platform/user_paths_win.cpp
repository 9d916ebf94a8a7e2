#include "platform/paths.h"
#include "platform/user_paths.h"

// Windows takes both separators; the program's own arithmetic wants backslashes.
std::string FromUserPath(const std::string& path) { return NativeToWindowsPath(path); }

std::string ToUserPath(const std::string& path) { return path; }
