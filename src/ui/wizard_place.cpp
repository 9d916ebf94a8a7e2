/*
 * Holds one borrowed pointer to a rectangle, null until lent.
 */
#include "ui/wizard_place.h"

namespace {
Rect* g_pWizardPlace = nullptr;
}

void LendWizardPlace(Rect* place) { g_pWizardPlace = place; }

Rect* TheWizardPlace() { return g_pWizardPlace; }
