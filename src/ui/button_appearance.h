#pragma once

// How a picture button shows its state: its normal picture, its second picture
// while it has the focus, and a pressed button as its normal picture moved one
// pixel down and to the right. It draws no text and no frame.

enum class ButtonPicture { kNormal, kFocused };

// One draw request: what the window system asks for and the button's state.
struct ButtonDrawRequest {
  bool drawEntire = false;     // ODA_DRAWENTIRE
  bool selectChanged = false;  // ODA_SELECT
  bool focusChanged = false;   // ODA_FOCUS
  bool focused = false;        // ODS_FOCUS
  bool pressed = false;        // ODS_SELECTED
};

struct ButtonDrawing {
  bool draw = false;  // copy the picture at all
  ButtonPicture picture = ButtonPicture::kNormal;
  bool copyInPlaceFirst = false;  // a pressed button: the picture in place, then shifted
  int shift = 0;                  // pixels right and down of the last copy
  // A change of state is never drawn in part: the whole button is drawn again.
  bool redrawWhole = false;
};

ButtonDrawing ChooseButtonDrawing(const ButtonDrawRequest& request);
