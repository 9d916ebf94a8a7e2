#include "platform/progress.h"

namespace {
// Until the progress window exists in this build, long work runs without one.
class NoProgressWindows : public ProgressWindows {
 public:
  std::unique_ptr<ProgressWindow> Create(uint8_t*, bool, const std::string&) override {
    return nullptr;
  }
};
}  // namespace

ProgressWindows& ProgressWindows::Default() {
  static NoProgressWindows windows;
  return windows;
}
