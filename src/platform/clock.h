#pragma once

#include <cstdint>

#include "platform/seam.h"

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start, wrapping at 2^32 like GetTickCount.
  virtual uint32_t TickCount() = 0;
  static Clock& Default();
};

inline uint32_t TickCount() { return Seam<Clock>::Get().TickCount(); }
