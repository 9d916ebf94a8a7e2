// Any bytes as a menu script, read in both modes. The input may hold a second
// file after a line "===", which the script can reach as "SWITCHTO more.mnu".
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_scratch.h"
#include "menu/menu_parser.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

namespace {

class SilentBoxes : public MessageBoxes {
 public:
  int Show(const char*, const char*, unsigned) override { return ANSWER_OK; }
};

const std::string& Folder() { return fuzz_scratch::Folder("menu"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentBoxes boxes;
  static ScopedSeam<MessageBoxes> useBoxes(boxes);

  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string::size_type split = input.find("\n===\n");
  const size_t mainSize = split == std::string::npos ? size : split;
  fuzz_scratch::WriteFile(Folder() + "\\PALM.mnu", data, mainSize);
  if (split != std::string::npos) {
    fuzz_scratch::WriteFile(Folder() + "\\more.mnu", data + split + 5, size - split - 5);
  } else {
    RemoveFile(Folder() + "\\more.mnu");
  }

  for (bool headerOnly : {true, false}) {
    std::unique_ptr<MenuScript> script;
    ParseMenuScript(Folder() + "\\PALM.mnu", script, headerOnly, false);
  }
  return 0;
}
