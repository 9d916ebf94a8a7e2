#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/seam.h"
#include "platform/window_handle.h"

// Values of Win32, so that the edge passes them through unchanged.
constexpr unsigned WINDOW_CLOSE = 0x0010;    // WM_CLOSE
constexpr unsigned WINDOW_COMMAND = 0x0111;  // WM_COMMAND
constexpr uintptr_t COMMAND_OK = 1;          // IDOK
constexpr uintptr_t COMMAND_CANCEL = 2;      // IDCANCEL

// Called for each top-level window; false ends the enumeration.
using WindowVisitor = bool (*)(WindowHandle window, void* argument);

// Other programs' windows on the desktop, as the installer watchers see them.
// Called from the watcher thread.
class DesktopWindows {
 public:
  virtual ~DesktopWindows() = default;
  // EnumWindows: every top-level window, until visit gives false.
  virtual void VisitTopLevel(WindowVisitor visit, void* argument) = 0;
  // GetWindowTextA into a buffer of capacity characters (so at most
  // capacity - 1 of them); empty when the window has no text or is gone.
  virtual std::string GetText(WindowHandle window, size_t capacity) = 0;
  // FindWindowExA among the window's direct children, from the first: the
  // first one of the class with the text; null when there is none.
  virtual WindowHandle FindChild(WindowHandle parent, const char* className, const char* text) = 0;
  // SendMessageA: returns when the window's thread has handled the message.
  virtual intptr_t Send(WindowHandle window, unsigned message, uintptr_t wParam,
                        intptr_t lParam) = 0;
  static DesktopWindows& Default();
};

inline DesktopWindows& TheDesktopWindows() { return Seam<DesktopWindows>::Get(); }
