#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The Wine tests change keys of HKEY_CLASSES_ROOT that the prefix may already
// hold (".htm", "http", ...). A SavedClassKey puts such a key aside with all it
// holds and removes it, and on its way out removes what the test wrote there
// and brings the old key back, so that every test leaves the prefix as it found
// it.

struct SavedValue {
  std::string name;
  DWORD type = 0;
  std::vector<BYTE> data;
};

struct SavedKey {
  std::string name;
  std::vector<SavedValue> values;
  std::vector<SavedKey> subkeys;
};

inline bool ReadKeyTree(HKEY parent, const std::string& name, SavedKey& tree) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  tree.name = name;
  DWORD subkeys = 0, longestName = 0, values = 0, longestValueName = 0, longestData = 0;
  RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, &longestName, nullptr, &values,
                   &longestValueName, &longestData, nullptr, nullptr);
  for (DWORD i = 0; i < values; ++i) {
    SavedValue value;
    std::vector<char> valueName(longestValueName + 2);
    value.data.resize(longestData + 2);
    DWORD nameSize = static_cast<DWORD>(valueName.size());
    DWORD dataSize = static_cast<DWORD>(value.data.size());
    if (RegEnumValueA(key, i, valueName.data(), &nameSize, nullptr, &value.type, value.data.data(),
                      &dataSize) != ERROR_SUCCESS) {
      continue;
    }
    value.name.assign(valueName.data(), nameSize);
    value.data.resize(dataSize);
    tree.values.push_back(value);
  }
  for (DWORD i = 0; i < subkeys; ++i) {
    std::vector<char> subkeyName(longestName + 2);
    DWORD size = static_cast<DWORD>(subkeyName.size());
    if (RegEnumKeyExA(key, i, subkeyName.data(), &size, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      continue;
    }
    SavedKey child;
    if (ReadKeyTree(key, std::string(subkeyName.data(), size), child))
      tree.subkeys.push_back(child);
  }
  RegCloseKey(key);
  return true;
}

inline void DeleteKeyTree(HKEY parent, const std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS) return;
  std::vector<std::string> children;
  char child[256];
  for (DWORD i = 0;; ++i) {
    DWORD size = sizeof child;
    if (RegEnumKeyExA(key, i, child, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      break;
    }
    children.emplace_back(child, size);
  }
  for (const std::string& c : children) DeleteKeyTree(key, c);
  RegCloseKey(key);
  RegDeleteKeyA(parent, name.c_str());
}

inline void WriteKeyTree(HKEY parent, const SavedKey& tree) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(parent, tree.name.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  for (const SavedValue& value : tree.values) {
    RegSetValueExA(key, value.name.empty() ? nullptr : value.name.c_str(), 0, value.type,
                   value.data.data(), static_cast<DWORD>(value.data.size()));
  }
  for (const SavedKey& child : tree.subkeys) WriteKeyTree(key, child);
  RegCloseKey(key);
}

// Sets a text value (the default one for a null name) of a key, making the key
// and those on its way.
inline bool SetKeyValue(HKEY root, const std::string& subkey, const char* name,
                        const std::string& text) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const LONG set = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                  static_cast<DWORD>(text.size() + 1));
  RegCloseKey(key);
  return set == ERROR_SUCCESS;
}

inline bool SetClassValue(const std::string& subkey, const char* name, const std::string& text) {
  return SetKeyValue(HKEY_CLASSES_ROOT, subkey, name, text);
}

// A key of another root (the machine's application paths) is put aside the
// same way when the root is given.
class SavedClassKey {
 public:
  explicit SavedClassKey(const std::string& name, HKEY root = HKEY_CLASSES_ROOT) : root_(root) {
    saved_.name = name;
    existed_ = ReadKeyTree(root_, name, saved_);
    DeleteKeyTree(root_, name);
  }
  ~SavedClassKey() {
    DeleteKeyTree(root_, saved_.name);
    if (existed_) WriteKeyTree(root_, saved_);
  }
  SavedClassKey(const SavedClassKey&) = delete;
  SavedClassKey& operator=(const SavedClassKey&) = delete;

  bool Existed() const { return existed_; }

 private:
  HKEY root_;
  SavedKey saved_;
  bool existed_ = false;
};
