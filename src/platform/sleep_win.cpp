#include <windows.h>

#include "platform/sleep.h"

namespace {
class Win32Sleeper : public Sleeper {
 public:
  void SleepFor(uint32_t milliseconds) override { Sleep(milliseconds); }
};
}  // namespace

Sleeper& Sleeper::Default() {
  // Never destroyed: a watcher thread may still sleep while the process ends.
  static Sleeper* sleeper = new Win32Sleeper;
  return *sleeper;
}
