#pragma once

// The picture push button of the wizard pages. Win32 edge.

#include <windows.h>

#include "platform/wnd_win.h"

class SkinBitmap;

class CSkinButton : public CButton {
 public:
  // The pictures belong to the resource configuration and outlive the button;
  // either may be absent, and nothing is drawn for it.
  CSkinButton(const SkinBitmap* normal, const SkinBitmap* focused)
      : m_pNormal(normal), m_pFocused(focused) {}

  void DrawItem(const DRAWITEMSTRUCT& item) override;

 protected:
  bool OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  const SkinBitmap* m_pNormal;
  const SkinBitmap* m_pFocused;
};
