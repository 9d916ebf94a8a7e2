/*
 * Counts milliseconds on a clock that setting the system time does not move.
 */
#include <time.h>

#include "platform/clock.h"

namespace {
class MonotonicClock : public Clock {
 public:
  uint32_t TickCount() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Summed in 64 bits, then cut: 4294967297 ms gives 1.
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                 static_cast<uint64_t>(now.tv_nsec) / 1000000u);
  }
};
}  // namespace

Clock& Clock::Default() {
  static MonotonicClock clock;
  return clock;
}
