#pragma once

#include <cstdint>

#include "platform/seam.h"

// Waiting without doing anything, as Sleep does; the tests' double returns at
// once, so that the poll loops run without their intervals.
class Sleeper {
 public:
  virtual ~Sleeper() = default;
  // Called from any thread.
  virtual void SleepFor(uint32_t milliseconds) = 0;
  static Sleeper& Default();
};

inline void SleepFor(uint32_t milliseconds) { Seam<Sleeper>::Get().SleepFor(milliseconds); }
