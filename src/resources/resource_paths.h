#pragma once

#include <string>

// The program's own folder, with a trailing backslash (empty when the
// program's path cannot be read), and the resource folder "rsc\" inside it.
std::string ExeFolder();
std::string ResourceFolder();
