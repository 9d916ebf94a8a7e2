#pragma once

#include <windows.h>

// A window region in the shape of a bitmap: the bitmap is stretched to the
// width and height of size, and of that copy the bitmap's own width and height
// are scanned. keyIsTransparent: the region covers the pixels whose colour
// differs from keyColour; otherwise those whose colour equals it. The caller
// owns the region (SetWindowRgn takes it over). Null without a bitmap, or when
// no device context, device-independent bitmap or region could be made; the
// window then stays rectangular.
HRGN BitmapToRegion(HBITMAP bitmap, const RECT& size, COLORREF keyColour, bool keyIsTransparent);
