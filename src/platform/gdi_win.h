#pragma once

// Drawing objects owned by their C++ objects: a brush or a font lives as long
// as the page that created it. Win32 edge only.

#include <windows.h>

class CGdiObject {
 public:
  CGdiObject() = default;
  ~CGdiObject() { DeleteObject(); }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  void DeleteObject();

 protected:
  // Takes over a new object (the old one is deleted); false when there is none.
  bool Attach(HGDIOBJ object);

  HGDIOBJ m_hObject = nullptr;
};

class CBrush : public CGdiObject {
 public:
  bool CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
  // Paints nothing: a control answered with it shows what lies under it.
  bool CreateHollowBrush();
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject {
 public:
  // A font made after one of the system's stock fonts (SYSTEM_FONT, ...), at
  // the size that font has.
  bool CreateLike(int stockFont);
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};
