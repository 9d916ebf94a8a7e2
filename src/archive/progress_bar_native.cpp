#include <unistd.h>

#include <new>

#include "archive/terminal_progress.h"

namespace {

// Long work in the command-line tool shows its bar on standard error, and only
// when someone is watching it there.
class TerminalProgressWindows : public ProgressWindows {
 public:
  std::unique_ptr<ProgressWindow> Create(uint8_t*, bool, const std::string& title) override {
    return std::unique_ptr<ProgressWindow>(new (std::nothrow) TerminalProgressWindow(
        stderr, isatty(STDERR_FILENO) != 0, ProgressCaption(title)));
  }
};

}  // namespace

ProgressWindows& ProgressWindows::Default() {
  static TerminalProgressWindows windows;
  return windows;
}
