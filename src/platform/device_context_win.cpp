#include <windows.h>

#include "platform/device_context.h"

CDeviceContext::~CDeviceContext() {
  if (m_hDC) DeleteDC(static_cast<HDC>(m_hDC));
}

bool CDeviceContext::Attach(GdiHandle dc) {
  if (!dc) return false;
  if (m_hDC) DeleteDC(static_cast<HDC>(m_hDC));
  m_hDC = dc;
  return true;
}

GdiHandle CDeviceContext::SelectGdiObject(GdiHandle object) {
  if (!m_hDC) return nullptr;
  return SelectObject(static_cast<HDC>(m_hDC), static_cast<HGDIOBJ>(object));
}
