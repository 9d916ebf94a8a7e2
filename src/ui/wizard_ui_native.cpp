#include "ui/wizard_ui.h"

namespace {

// Without a window system no page can be shown: every page ends as one whose
// window could not be created, which the rules take as the user leaving.
class WindowlessWizardUI : public WizardUI {
 public:
  PageAnswer RunPage(WizardPage&) override { return PageAnswer{}; }
};

}  // namespace

WizardUI& WizardUI::Default() {
  static WindowlessWizardUI ui;
  return ui;
}
