#include <windows.h>

#include <vector>

#include "platform/profile.h"

namespace {

class Win32ProfileFiles : public ProfileFiles {
 public:
  int32_t ReadInt(const std::string& path, const char* section, const char* key,
                  int32_t defaultValue) override {
    return static_cast<int32_t>(GetPrivateProfileIntA(section, key, defaultValue, path.c_str()));
  }

  std::string ReadString(const std::string& path, const char* section, const char* key,
                         const char* defaultValue, size_t bufferSize) override {
    if (bufferSize == 0) return std::string();
    std::vector<char> buffer(bufferSize + 1, 0);
    const DWORD length = GetPrivateProfileStringA(section, key, defaultValue, buffer.data(),
                                                  static_cast<DWORD>(bufferSize), path.c_str());
    // The system terminates the text; the length says where, and the extra
    // byte keeps a wrong length inside the buffer.
    return std::string(buffer.data(), length < bufferSize ? length : bufferSize - 1);
  }
};

}  // namespace

ProfileFiles& ProfileFiles::Default() {
  static Win32ProfileFiles files;
  return files;
}
