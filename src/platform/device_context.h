#pragma once

// Handles of the graphics system stay opaque outside the Win32 edge, which
// turns them back into what they are (HDC, HBITMAP, HGDIOBJ).
using GdiHandle = void*;

// A device context owned by its object, as the framework's CDC keeps one: it
// is deleted with the object.
class CDeviceContext {
 public:
  CDeviceContext() = default;
  ~CDeviceContext();
  CDeviceContext(const CDeviceContext&) = delete;
  CDeviceContext& operator=(const CDeviceContext&) = delete;

  // Takes over a device context; false when there is none.
  bool Attach(GdiHandle dc);
  GdiHandle GetSafeHdc() const { return m_hDC; }
  // Selects a graphics object into the context; the object it replaced.
  GdiHandle SelectGdiObject(GdiHandle object);

 private:
  GdiHandle m_hDC = nullptr;
};
