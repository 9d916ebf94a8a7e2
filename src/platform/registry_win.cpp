#include <windows.h>

#include <vector>

#include "platform/registry.h"

namespace {

HKEY RootKey(RegistryRoot root) {
  return root == RegistryRoot::kClassesRoot ? HKEY_CLASSES_ROOT : HKEY_LOCAL_MACHINE;
}

// A value read from the registry is trusted for nothing: its type is checked,
// a value too long for the buffer fails, and the terminator is put in by us.
// Both open modes read with RegQueryValueExA: RegQueryValueA reports success
// with an empty text for a key without a default value, and hands back a value
// of any type as if it were text.
class Win32Registry : public Registry {
 public:
  bool KeyExists(RegistryRoot root, const std::string& subkey) override {
    HKEY key = nullptr;
    if (RegOpenKeyA(RootKey(root), subkey.c_str(), &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  RegistryRead ReadDefault(RegistryRoot root, const std::string& subkey, size_t bufferSize,
                           bool openForRead, std::string& value) override {
    if (bufferSize < 1) return RegistryRead::kNoValue;
    HKEY key = nullptr;
    const LONG opened = openForRead
                            ? RegOpenKeyExA(RootKey(root), subkey.c_str(), 0, KEY_READ, &key)
                            : RegOpenKeyA(RootKey(root), subkey.c_str(), &key);
    if (opened != ERROR_SUCCESS) return RegistryRead::kNoKey;
    std::vector<char> buffer(bufferSize + 1, 0);
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(bufferSize);
    const LONG read = RegQueryValueExA(key, nullptr, nullptr, &type,
                                       reinterpret_cast<BYTE*>(buffer.data()), &size);
    RegCloseKey(key);
    // ERROR_FILE_NOT_FOUND: the key has no default value.
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
      return RegistryRead::kNoValue;
    buffer[bufferSize - 1] = 0;
    value = buffer.data();
    return RegistryRead::kOk;
  }
};

}  // namespace

Registry& Registry::Default() {
  static Win32Registry registry;
  return registry;
}
