/*
 * Converts paths between the native and the Windows form through paths.h.
 */
#include "platform/paths.h"
#include "platform/user_paths.h"

std::string FromUserPath(const std::string& path) { return NativeToWindowsPath(path); }

std::string ToUserPath(const std::string& path) { return WindowsToNativePath(path); }
