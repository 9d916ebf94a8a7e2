/*
 * Shows message boxes with Win32's MessageBoxA, handing styles and answers through without
 * translation.
 */
#include <windows.h>

#include "platform/message_box.h"

static_assert(BOX_OK == MB_OK && BOX_YESNO == MB_YESNO && BOX_ICONWARNING == MB_ICONWARNING);
static_assert(ANSWER_OK == IDOK && ANSWER_CANCEL == IDCANCEL && ANSWER_YES == IDYES &&
              ANSWER_NO == IDNO);

namespace {
class Win32MessageBoxes : public MessageBoxes {
 public:
  int Show(const char* text, const char* caption, unsigned style) override {
    // A box that cannot be shown returns 0, which equals none of the ANSWER_ values.
    return MessageBoxA(nullptr, text, caption, style);
  }
};
}  // namespace

MessageBoxes& MessageBoxes::Default() {
  static Win32MessageBoxes boxes;
  return boxes;
}
