/*
 * Lets Windows expand the text into a temporary buffer of the caller's size.
 */
#include <windows.h>

#include <vector>

#include "platform/environment.h"

namespace {
class Win32Environment : public Environment {
 public:
  uint32_t Expand(const std::string& text, size_t bufferSize, std::string& expanded) override {
    if (bufferSize == 0 || bufferSize > MAXDWORD) return 0;
    std::vector<char> buffer(bufferSize, 0);
    const DWORD result =
        ExpandEnvironmentStringsA(text.c_str(), buffer.data(), static_cast<DWORD>(bufferSize));
    // A result above bufferSize is the size needed, not a success, so expanded stays as it was.
    if (result != 0 && result <= bufferSize) {
      buffer.back() = 0;
      expanded = buffer.data();
    }
    return result;
  }
};
}  // namespace

Environment& Environment::Default() {
  static Win32Environment environment;
  return environment;
}
