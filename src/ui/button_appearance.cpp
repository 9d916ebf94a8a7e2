#include "ui/button_appearance.h"

ButtonDrawing ChooseButtonDrawing(const ButtonDrawRequest& request) {
  ButtonDrawing drawing;
  if (request.drawEntire) {
    drawing.draw = true;
    if (request.focused) {
      if (request.pressed) {
        drawing.shift = 1;
      } else {
        drawing.picture = ButtonPicture::kFocused;
      }
    }
    // The copy in place leaves the first row and column of the picture visible
    // beside the shifted one.
    drawing.copyInPlaceFirst = request.pressed;
  }
  drawing.redrawWhole = request.selectChanged || request.focusChanged;
  return drawing;
}
