#include <cstdio>

#include "platform/message_box.h"

namespace {
// Without a window system a message is a line of its own on standard error; a
// question gets the answer that keeps what the user has (No).
class StderrMessageBoxes : public MessageBoxes {
 public:
  int Show(const char* text, const char* /*caption*/, unsigned style) override {
    std::fprintf(stderr, "%s\n", text ? text : "");
    std::fflush(stderr);
    return (style & 0xF) == BOX_YESNO ? ANSWER_NO : ANSWER_OK;
  }
};
}  // namespace

MessageBoxes& MessageBoxes::Default() {
  static StderrMessageBoxes boxes;
  return boxes;
}
