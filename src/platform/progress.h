#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/seam.h"

// The modeless progress window of long work on the user-interface thread, the
// one interface through which all such work reports: the dialog of the Windows
// build (CProgressDlg), the terminal's bar of the native one, and the tests'
// doubles. Destroying the object destroys the window.
class ProgressWindow {
 public:
  virtual ~ProgressWindow() = default;
  // The text above the bar and the bar's range (16 bits each, as the control keeps it).
  virtual void SetText(const std::string& text, int minimum, int maximum) = 0;
  virtual void SetPos(int position) = 0;
  // Handles the waiting messages; false when it met the quit message (put back).
  virtual bool PumpMessages() = 0;
};

class ProgressWindows {
 public:
  virtual ~ProgressWindows() = default;
  // Opens a window; the user's Cancel sets *running to 0. An empty title gives
  // the caption "Setup " and the version. Null when no window can be made.
  virtual std::unique_ptr<ProgressWindow> Create(uint8_t* running, bool hideCancel,
                                                 const std::string& title) = 0;
  static ProgressWindows& Default();
};

// The caption of a window with this title: "Setup " and the version when the
// title is empty.
std::string ProgressCaption(const std::string& title);

inline std::unique_ptr<ProgressWindow> CreateProgressWindow(uint8_t* running, bool hideCancel,
                                                            const std::string& title) {
  return Seam<ProgressWindows>::Get().Create(running, hideCancel, title);
}
