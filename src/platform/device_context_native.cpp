#include "platform/device_context.h"

// Linux has no device contexts: nothing is ever attached, and a selection
// replaces nothing.
CDeviceContext::~CDeviceContext() = default;

bool CDeviceContext::Attach(GdiHandle dc) {
  m_hDC = dc;
  return dc != nullptr;
}

GdiHandle CDeviceContext::SelectGdiObject(GdiHandle) { return nullptr; }
