// Any bytes as a menu script, read in both modes. The input may hold a second
// file after a line "===", which the script can reach as "SWITCHTO more.mnu".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "menu/menu_parser.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

namespace {

class SilentBoxes : public MessageBoxes {
 public:
  int Show(const char*, const char*, unsigned) override { return ANSWER_OK; }
};

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = OpenFileStream(path, "wb");
  if (!file) __builtin_trap();
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);
}

const std::string& Folder() {
  static const std::string folder = [] {
    std::string path = GetTempFolder() + "fuzz-menu-" +
                       std::to_string(reinterpret_cast<uintptr_t>(&path) & 0xFFFFFF);
    MakeFolder(path);
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentBoxes boxes;
  static ScopedSeam<MessageBoxes> useBoxes(boxes);

  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string::size_type split = input.find("\n===\n");
  const size_t mainSize = split == std::string::npos ? size : split;
  WriteFile(Folder() + "\\PALM.mnu", data, mainSize);
  if (split != std::string::npos) {
    WriteFile(Folder() + "\\more.mnu", data + split + 5, size - split - 5);
  } else {
    RemoveFile(Folder() + "\\more.mnu");
  }

  for (bool headerOnly : {true, false}) {
    std::unique_ptr<MenuScript> script;
    ParseMenuScript(Folder() + "\\PALM.mnu", script, headerOnly, false);
  }
  return 0;
}
