/*
 * Turns a page description into one modal run of the matching skinned dialog, and the outcome into
 * an answer. RunPage picks a helper by the page's kind; the helper allocates the dialog and fills
 * in what only that dialog takes. Run then sets the common texts and buttons, shows the dialog and
 * reads the user's choice. Menu dialogs are built on the caller's own menu record, so that record
 * must outlive the run.
 */
#include <memory>
#include <new>

#include "ui/choice_pages_win.h"
#include "ui/menu_list_pages_win.h"
#include "ui/menu_pages_win.h"
#include "ui/text_pages_win.h"
#include "ui/wizard_ui.h"

namespace {

std::string TextOf(const Text& text) { return text.value_or(""); }

// The texts and buttons every page takes, set as the rules gave them.
void SetCommon(CSkinDialog& dialog, const WizardPage& page) {
  // An absent text leaves the dialog's own value alone, while a present but empty one is still
  // set.
  if (page.caption) dialog.SetCaption(*page.caption);
  if (page.topText) dialog.SetTopText(*page.topText);
  if (page.bottomText) dialog.SetBottomText(*page.bottomText);
  if (page.versionText) dialog.SetVersionText(*page.versionText);
  dialog.SetButtons(page.buttons);
  dialog.m_bConfirmCancel = page.confirmCancel;
}

// The result stays -1 here too, so created is what tells this case from a page whose window did
// not open.
PageAnswer NotCreated() {
  PageAnswer answer;
  answer.created = false;
  return answer;
}

// What each kind of page answers besides its result.
void ReadChoice(const CSkinDialog&, const WizardPage&, PageAnswer&) {}
// The overload is picked at compile time from the page's type; a type that fits none of the
// special ones falls back to the CSkinDialog version, which reads nothing.
void ReadChoice(CRadioMenuPage& dialog, const WizardPage&, PageAnswer& answer) {
  answer.selection = dialog.GetSelection();
}
void ReadChoice(CRadioChoicePage& dialog, const WizardPage&, PageAnswer& answer) {
  answer.selection = dialog.GetSelection();
}
// Goes by the items, not by the starting values: three items with one starting value still give
// three answers.
void ReadChoice(CCheckChoicePage& dialog, const WizardPage& page, PageAnswer& answer) {
  for (size_t i = 0; i < page.items.size(); ++i)
    answer.values.push_back(dialog.GetItemValue(static_cast<int>(i)));
}

// Each page object is made for one run and deleted right after it; the answer
// is read before that.
template <class Page>
PageAnswer Run(std::unique_ptr<Page> dialog, const WizardPage& page) {
  // The helpers skip their setup on a null pointer and leave the answer for it to this check.
  if (!dialog) return NotCreated();
  SetCommon(*dialog, page);
  PageAnswer answer;
  // The choice is read whatever the result is, so it is filled in after a cancel too.
  answer.result = static_cast<int>(dialog->DoModal());
  ReadChoice(*dialog, page, answer);
  return answer;
}

template <class Page>
PageAnswer RunMenuPage(WizardPage& page) {
  if (!page.menu) return NotCreated();
  // The nothrow form gives null when memory runs out, which Run turns into an answer instead of an
  // exception.
  return Run(std::unique_ptr<Page>(new (std::nothrow) Page(*page.menu)), page);
}

PageAnswer RunRadioChoice(WizardPage& page) {
  std::unique_ptr<CRadioChoicePage> dialog(new (std::nothrow) CRadioChoicePage);
  if (dialog) {
    for (const Text& item : page.items) dialog->AddItem(TextOf(item));
    dialog->SetSelection(page.selection);
  }
  // Run takes over the ownership; dialog is null here afterwards.
  return Run(std::move(dialog), page);
}

PageAnswer RunCheckChoice(WizardPage& page) {
  std::unique_ptr<CCheckChoicePage> dialog(new (std::nothrow) CCheckChoicePage);
  if (dialog) {
    for (const Text& item : page.items) dialog->AddItem(TextOf(item));
    for (size_t i = 0; i < page.values.size(); ++i)
      dialog->SetItemValue(static_cast<int>(i), page.values[i]);
    dialog->m_bAllowNone = page.allowNone;
  }
  return Run(std::move(dialog), page);
}

PageAnswer RunAgreement(WizardPage& page) {
  std::unique_ptr<CAcceptPage> dialog(new (std::nothrow) CAcceptPage);
  if (dialog) {
    dialog->SetAgreementText(page.body);
    dialog->SetAcceptText(TextOf(page.acceptText));
  }
  return Run(std::move(dialog), page);
}

PageAnswer RunTextPage(WizardPage& page) {
  std::unique_ptr<CTextPage> dialog(new (std::nothrow) CTextPage);
  if (dialog) dialog->SetBodyText(page.body);
  return Run(std::move(dialog), page);
}

// The skinned pages of this folder, one modal run each.
class SkinnedWizardUI : public WizardUI {
 public:
  PageAnswer RunPage(WizardPage& page) override {
    switch (page.kind) {
      case PageKind::kPlatform:
      case PageKind::kLanguage:
        return RunRadioChoice(page);
      case PageKind::kCheckMenu:
        return RunMenuPage<CCheckMenuPage>(page);
      case PageKind::kCheckList:
        return RunMenuPage<CCheckMenuListPage>(page);
      case PageKind::kRadioMenu:
        return RunMenuPage<CRadioMenuPage>(page);
      case PageKind::kRadioList:
        return RunMenuPage<CRadioMenuListPage>(page);
      case PageKind::kSummary:
      case PageKind::kText:
        return RunTextPage(page);
      case PageKind::kAgreement:
        return RunAgreement(page);
      case PageKind::kRegistration:
        return RunCheckChoice(page);
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return NotCreated();
  }
};

}  // namespace

WizardUI& WizardUI::Default() {
  static SkinnedWizardUI ui;
  return ui;
}
