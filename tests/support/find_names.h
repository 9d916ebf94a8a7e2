#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

// The names the file search gives for a pattern, in its order.
inline std::vector<std::string> FindNames(const std::string& pattern) {
  std::vector<std::string> names;
  for (const FindEntry& entry : FindEntries(pattern)) names.push_back(entry.name);
  return names;
}
