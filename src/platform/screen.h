#pragma once

#include "platform/seam.h"

struct ScreenSize {
  int width = 0;
  int height = 0;
};

class Screen {
 public:
  virtual ~Screen() = default;
  // Size of the primary screen in pixels (SM_CXSCREEN, SM_CYSCREEN).
  virtual ScreenSize GetSize() = 0;
  static Screen& Default();
};

inline ScreenSize GetScreenSize() { return Seam<Screen>::Get().GetSize(); }
