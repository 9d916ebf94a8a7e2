#pragma once

#include "platform/geometry.h"

// Where the wizard's pages stand on the screen. The application object keeps the
// place (its m_rcWizard) and lends it to the pages here: each page opens at it
// and, closing, leaves it where the user dragged the page, so that the next page
// opens there too. Without a place lent, pages open where their template says.
void LendWizardPlace(Rect* place);
Rect* TheWizardPlace();
