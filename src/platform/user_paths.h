#pragma once

#include <string>

// Paths as the user of a command-line tool types and reads them on this system,
// and the program's Windows form of them.
std::string FromUserPath(const std::string& path);
std::string ToUserPath(const std::string& path);
