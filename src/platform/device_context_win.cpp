/*
 * Owns one device context, deleting it when another replaces it or the object ends.
 */
#include "platform/device_context_win.h"

CDeviceContext::~CDeviceContext() {
  if (m_hDC) DeleteDC(m_hDC);
}

bool CDeviceContext::Attach(HDC dc) {
  // A null leaves the held context in place.
  if (!dc) return false;
  if (m_hDC) DeleteDC(m_hDC);
  m_hDC = dc;
  return true;
}

HGDIOBJ CDeviceContext::SelectObject(HGDIOBJ object) {
  if (!m_hDC) return nullptr;
  return ::SelectObject(m_hDC, object);
}
