#pragma once

#include <cstddef>
#include <string>

#include "platform/seam.h"

enum class RegistryRoot { kClassesRoot, kLocalMachine };

enum class RegistryRead {
  kNoKey,    // the key cannot be opened
  kNoValue,  // the key opens, but has no default value, or one that is not text, or too long
  kOk,       // the default value, which may be an empty text
};

// Reads of the Windows registry, as the program needs them: whether a key
// exists, and a key's unnamed (default) value as text.
class Registry {
 public:
  virtual ~Registry() = default;
  // RegOpenKeyA, then RegCloseKey.
  virtual bool KeyExists(RegistryRoot root, const std::string& subkey) = 0;
  // The default value of root\subkey, read into a buffer of bufferSize bytes
  // (so at most bufferSize - 1 characters). openForRead: open with KEY_READ,
  // otherwise with RegOpenKeyA; either way read with RegQueryValueExA.
  virtual RegistryRead ReadDefault(RegistryRoot root, const std::string& subkey, size_t bufferSize,
                                   bool openForRead, std::string& value) = 0;
  static Registry& Default();
};

inline Registry& TheRegistry() { return Seam<Registry>::Get(); }
