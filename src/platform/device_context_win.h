#pragma once

// A device context owned by its object, as the framework's CDC keeps one: it
// is deleted with the object. Win32 edge only.

#include <windows.h>

class CDeviceContext {
 public:
  CDeviceContext() = default;
  ~CDeviceContext();
  CDeviceContext(const CDeviceContext&) = delete;
  CDeviceContext& operator=(const CDeviceContext&) = delete;

  // Takes over a device context; false when there is none.
  bool Attach(HDC dc);
  HDC GetSafeHdc() const { return m_hDC; }
  // Selects a graphics object into the context; the object it replaced.
  HGDIOBJ SelectObject(HGDIOBJ object);

 private:
  HDC m_hDC = nullptr;
};
