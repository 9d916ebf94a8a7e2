#pragma once

#include <string>

#include "platform/seam.h"

// Styles and answers of a message box; the values are Win32's, so the edge can
// pass them through unchanged.
constexpr unsigned BOX_OK = 0x0;
constexpr unsigned BOX_YESNO = 0x4;
constexpr unsigned BOX_ICONWARNING = 0x30;  // the exclamation mark
constexpr int ANSWER_OK = 1;
constexpr int ANSWER_CANCEL = 2;
constexpr int ANSWER_YES = 6;
constexpr int ANSWER_NO = 7;

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows a modal box without owner window and waits for the answer. A null text
  // or caption is passed on as "no text", as MessageBoxA takes it.
  virtual int Show(const char* text, const char* caption, unsigned style) = 0;
  static MessageBoxes& Default();
};

// The application's standard box: the program file's name without extension as
// caption.
int AfxMessageBox(const std::string& text, unsigned style = BOX_OK);

// A plain box with the caller's caption.
int ShowMessageBox(const char* text, const char* caption, unsigned style);
