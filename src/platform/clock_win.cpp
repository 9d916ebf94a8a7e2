/*
 * Answers the tick count with GetTickCount, which counts milliseconds since Windows started.
 */
#include <windows.h>

#include "platform/clock.h"

namespace {
class Win32Clock : public Clock {
 public:
  uint32_t TickCount() override { return GetTickCount(); }
};
}  // namespace

Clock& Clock::Default() {
  static Win32Clock clock;
  return clock;
}
