#include <cstdio>
#include <memory>

#include "platform/file_system.h"
#include "platform/profile.h"
#include "platform/profile_reader.h"

namespace {

// Reads the file anew for every question, as the program asks few and the
// files are small; a file that cannot be opened answers with the defaults.
class FileProfileReader : public ProfileFiles {
 public:
  int32_t ReadInt(const std::string& path, const char* section, const char* key,
                  int32_t defaultValue) override {
    const std::unique_ptr<ProfileText> file = Load(path);
    return ProfileInt(file.get(), section, key, defaultValue);
  }

  std::string ReadString(const std::string& path, const char* section, const char* key,
                         const char* defaultValue, size_t bufferSize) override {
    const std::unique_ptr<ProfileText> file = Load(path);
    return ProfileString(file.get(), section, key, defaultValue, bufferSize);
  }

 private:
  static std::unique_ptr<ProfileText> Load(const std::string& path) {
    FILE* stream = OpenFileStream(path, "rb");
    if (!stream) return nullptr;
    std::string bytes;
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, stream)) > 0) bytes.append(block, got);
    std::fclose(stream);
    return std::make_unique<ProfileText>(bytes);
  }
};

}  // namespace

ProfileFiles& ProfileFiles::Default() {
  static FileProfileReader files;
  return files;
}
