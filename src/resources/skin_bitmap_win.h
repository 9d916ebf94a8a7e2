#pragma once

// The GDI side of a skin bitmap, for the pages that paint from it. Win32 edge
// only: the rules know a skin bitmap through resources/skin_bitmap.h.

#include <windows.h>

#include "platform/device_context_win.h"
#include "resources/skin_bitmap.h"

struct SkinBitmap::Picture {
  Picture() = default;
  // Puts back what the bitmap replaced in m_dc, then deletes the bitmap; m_dc
  // deletes its device context after.
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  HBITMAP m_hBitmap = nullptr;
  HGDIOBJ m_pOldObject = nullptr;  // what m_dc held before the bitmap
  CDeviceContext m_dc;             // compatible with the screen, the bitmap selected
};

// The memory device context holding the bitmap, ready to be BitBlt's source;
// null when the bitmap is not loaded.
HDC GetMemDC(const SkinBitmap& bitmap);
