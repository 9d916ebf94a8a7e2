#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/seam.h"

// Reads of profile files. The Windows build asks the system
// (GetPrivateProfileIntA, GetPrivateProfileStringA); the native build reads the
// file with our own reader (profile_reader.h), which answers the same.
class ProfileFiles {
 public:
  virtual ~ProfileFiles() = default;
  // The integer value of key in section; the default when the key or the file
  // is missing, or the value is empty.
  virtual int32_t ReadInt(const std::string& path, const char* section, const char* key,
                          int32_t defaultValue) = 0;
  // The text value read into a buffer of bufferSize bytes (so at most
  // bufferSize - 1 characters); the default when the key or the file is missing.
  virtual std::string ReadString(const std::string& path, const char* section, const char* key,
                                 const char* defaultValue, size_t bufferSize) = 0;
  static ProfileFiles& Default();
};

inline ProfileFiles& TheProfileFiles() { return Seam<ProfileFiles>::Get(); }
