/*
 * Passes message boxes to the MessageBoxes that Seam supplies; AfxMessageBox adds the program's
 * title as caption.
 */
#include "platform/message_box.h"

#include "platform/process.h"

int AfxMessageBox(const std::string& text, unsigned style) {
  const std::string caption = GetAppTitle();
  return Seam<MessageBoxes>::Get().Show(text.c_str(), caption.c_str(), style);
}

int ShowMessageBox(const char* text, const char* caption, unsigned style) {
  return Seam<MessageBoxes>::Get().Show(text, caption, style);
}
