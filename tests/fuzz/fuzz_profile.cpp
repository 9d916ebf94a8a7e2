// Any bytes as a profile file, asked what the program asks of rscinfo.ini and
// a few names taken from the input itself, with buffers large and small.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/profile_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const ProfileText file(bytes);

  static const char* const kSections[] = {"Language", "lang0", "lang11", "Colours", "", " s "};
  static const char* const kKeys[] = {"defaultlanguage", "text0",    "file0",
                                      "splashR",         "captionB", ""};
  for (const char* section : kSections) {
    for (const char* key : kKeys) {
      for (size_t buffer : {size_t{0}, size_t{1}, size_t{2}, size_t{30}, size_t{256}}) {
        const std::string value = ProfileString(&file, section, key, "\"dflt\"  ", buffer);
        if (buffer > 0 && value.size() >= buffer) __builtin_trap();
      }
      ProfileInt(&file, section, key, -1);
    }
  }

  // Names from the input: the text before the first "=" and the one after the
  // first "[" up to the next "]".
  const std::string::size_type equals = bytes.find('=');
  const std::string key = bytes.substr(0, equals == std::string::npos ? 16 : equals);
  const std::string::size_type open = bytes.find('[');
  const std::string::size_type close = open == std::string::npos ? open : bytes.find(']', open);
  const std::string section =
      close == std::string::npos ? std::string() : bytes.substr(open + 1, close - open - 1);
  ProfileString(&file, section.c_str(), key.c_str(), "", 256);
  ProfileInt(&file, section.c_str(), key.c_str(), 0);
  ProfileString(nullptr, section.c_str(), key.c_str(), key.c_str(), 8);
  return 0;
}
