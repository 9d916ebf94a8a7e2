#pragma once

#include <cstdint>

#include "platform/geometry.h"

// Where everything of a wizard page lies, in client pixels. The places follow
// from the sizes of a few skin pictures, so that a resource pack with other
// pictures gets a page laid out around them.

constexpr int32_t CAPTION_BAR_HEIGHT = 20;
constexpr int32_t BOTTOM_TEXT_BAND = 51;  // the last pixels of the control area

struct PictureSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The pictures the layout is computed from.
struct PageMetrics {
  PictureSize panel;   // "dbg.bmp"
  PictureSize back;    // "bleft.bmp"
  PictureSize next;    // "bright.bmp" (Finish shares its place)
  PictureSize cancel;  // "bcancel.bmp"
};

struct PageLayout {
  Rect topText;
  Rect bar;
  Rect version;
  Rect controls;
  // (0,0,0,0) for a button whose flag was clear when the page was created.
  Rect back;
  Rect next;
  Rect cancel;
};

PageLayout ComputePageLayout(const PageMetrics& metrics, int buttons);

// Where the background pictures go, for a client area of the given size.
struct PagePoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const PagePoint& other) const { return x == other.x && y == other.y; }
};

struct PageBackground {
  Rect body;        // white
  Rect captionBar;  // the caption colour
  PagePoint captionText;
  Rect line;  // the black line left of the content panel
  PagePoint panel;
  PagePoint brand;
  PagePoint logo;
};

PageBackground ComputePageBackground(int32_t clientWidth, int32_t clientHeight, int32_t panelWidth,
                                     int32_t brandWidth);

// The caption bar is the page's title bar: it drags the window.
bool IsInCaptionBar(int32_t clientY);

// The band of the control area that holds the bottom text.
Rect BottomTextRect(const Rect& controls);

// Row i of n option or item controls: the block is centred as if every row took
// lineHeight + 2 pixels, while the rows lie lineHeight + 8 pixels apart.
Rect OptionRowRect(const Rect& controls, int32_t lineHeight, int32_t count, int32_t i);

// The list views of the long menus, and the width of their only column.
Rect CheckListRect(const Rect& controls);
Rect RadioListRect(const Rect& controls);
int32_t ListColumnWidth(const Rect& controls);

// The text boxes and the acceptance box.
Rect AgreementTextRect(const Rect& controls, int32_t lineHeight);
Rect AcceptBoxRect(const Rect& controls, int32_t lineHeight);
Rect BodyTextRect(const Rect& controls, int32_t lineHeight);
