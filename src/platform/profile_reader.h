#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A profile file (".ini": sections, keys, values) read the way Windows' own
// GetPrivateProfileStringA and GetPrivateProfileIntA read it, so that the native
// build gives the answers the program gets on Windows.
//
//   [Section]          the name between "[" and the last "]"; a "[" without
//   key = value        "]" opens no section. Spaces around key, "=" and value
//   bare line          go; a line without "=" names a key that has no value
//
// Names match in any case of their ASCII letters; of two sections or two keys
// of the same name only the first counts. ";" starts no comment: a line ";x=1"
// is the key ";x".
class ProfileText {
 public:
  // An empty profile; sections found later are not looked for.
  ProfileText() = default;
  // Any bytes. A file starting with a byte-order mark of UTF-8 or UTF-16 is
  // taken as such and brought to Windows-1252 ("?" where that has no letter).
  explicit ProfileText(const std::string& bytes);

  // The value of key in the first section named section (both trimmed of
  // spaces); null when that section does not hold the key, or holds it first
  // as a line without "=".
  const std::string* Find(const std::string& section, const std::string& key) const;

 private:
  struct Key {
    std::string name;
    std::string value;
    bool hasValue = false;
  };
  struct Section {
    std::string name;
    std::vector<Key> keys;
  };
  void Parse(const std::string& text);

  std::vector<Section> sections_;
};

// GetPrivateProfileStringA with a buffer of bufferSize bytes: at most
// bufferSize - 1 bytes of the value, or of the default when the key is missing
// (null file: the file could not be read). Quotes around a value go.
std::string ProfileString(const ProfileText* file, const char* section, const char* key,
                          const char* defaultValue, size_t bufferSize);

// GetPrivateProfileIntA: the value as a number ("0x" hexadecimal, "0o" octal,
// "0b" binary, decimal otherwise, up to the first other character), the default
// when the key is missing or empty.
int32_t ProfileInt(const ProfileText* file, const char* section, const char* key,
                   int32_t defaultValue);
