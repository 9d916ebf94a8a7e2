#include <time.h>

#include <cerrno>

#include "platform/sleep.h"

namespace {
class NanoSleeper : public Sleeper {
 public:
  void SleepFor(uint32_t milliseconds) override {
    timespec wait{static_cast<time_t>(milliseconds / 1000),
                  static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
  }
};
}  // namespace

Sleeper& Sleeper::Default() {
  // Never destroyed: a watcher thread may still sleep while the process ends.
  static Sleeper* sleeper = new NanoSleeper;
  return *sleeper;
}
