/*
 * Reads the calling thread's last error and words it through FormatMessageA, with line ends, full
 * stops and spaces trimmed from the end.
 */
#include <windows.h>

#include "platform/system_error.h"

int LastSystemError() { return static_cast<int>(GetLastError()); }

std::string SystemErrorText(int code) {
  char text[512];
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     static_cast<DWORD>(code), 0, text, sizeof text, nullptr);
  std::string result(text, length);
  while (!result.empty() && (result.back() == '\r' || result.back() == '\n' ||
                             result.back() == '.' || result.back() == ' '))
    result.pop_back();
  // FormatMessageA returns 0 when it fails, which leaves the text empty; the number then stands in
  // for it, as "error 5" would for 5.
  if (result.empty()) result = "error " + std::to_string(code);
  return result;
}
