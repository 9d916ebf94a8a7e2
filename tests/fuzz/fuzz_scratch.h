#pragma once

// The scratch folder of a fuzz target that reads its input from files: one
// under the temporary folder, empty when first asked for and removed with
// everything in it when the process ends (a run that ends in a crash leaves it,
// with the files that made it crash).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace fuzz_scratch {

inline std::string& Made() {
  static std::string path;
  return path;
}

inline void RemoveMade() { RemoveTree(Made()); }

// name tells the targets' folders apart; the address of a static (moved by the
// system's address randomisation) tells apart two runs of one target.
inline const std::string& Folder(const char* name) {
  std::string& path = Made();
  if (path.empty()) {
    path = GetTempFolder() + "fuzz-" + name + "-" +
           std::to_string(reinterpret_cast<uintptr_t>(&path) & 0xFFFFFF);
    RemoveTree(path);
    if (!MakeFolder(path)) {
      std::fprintf(stderr, "cannot make the scratch folder %s (or remove what is in it)\n",
                   path.c_str());
      __builtin_trap();
    }
    std::atexit(RemoveMade);
  }
  return path;
}

// A file of the scratch folder with exactly these bytes.
inline void WriteFile(const std::string& path, const void* data, size_t size) {
  FILE* file = OpenFileStream(path, "wb");
  if (!file) __builtin_trap();
  if (size && std::fwrite(data, 1, size, file) != size) __builtin_trap();
  std::fclose(file);
}

}  // namespace fuzz_scratch
