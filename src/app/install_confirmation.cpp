/*
 * Confirms and installs the chosen packages, and shows the agreement and registration pages.
 * ConfirmInstall builds its text from the current menu's selected flags and on Next clears those
 * of repeated packages; RunInstallStep then installs what is still flagged, so it has to come
 * second. Both steer the wizard loop through m_bInstallPending and m_bStayInMenus, and both move
 * the history position, because choosing an install option has pushed an entry of -1 there.
 */
#include "app/install_confirmation.h"

#include <algorithm>
#include <cstring>

#include "actions/option_actions.h"
#include "app/setup_app.h"
#include "install/install_procedures.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "resources/language_texts.h"
#include "ui/page_buttons.h"
#include "ui/wizard_ui.h"

namespace {

// The letter cases of Windows-1252: ASCII, the accented letters of the upper
// half (but the multiplication and division signs), and the four pairs below it.
unsigned char FoldCp1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // 0xC4 folds to 0xE4. 0xD7 is left out because adding 32 would give 0xF7 and make two different
  // signs equal.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A:  // S with caron
    case 0x8C:  // OE
    case 0x8E:  // Z with caron
      return static_cast<unsigned char>(c + 16);
    case 0x9F:  // Y with diaeresis
      return 0xFF;
    default:
      return c;
  }
}

// An absent name matches nothing, not even another absent one, so options without a file never
// count as the same package.
bool SameFile(const Text& a, const Text& b) { return a && b && SameFileName(*a, *b); }

}  // namespace

bool SameFileName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCp1252(static_cast<unsigned char>(a[i])) !=
        FoldCp1252(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string PackagePath(const Menu& menu, const MenuOption& option) {
  return menu.scriptFolder.value_or("") + "\\" + menu.packageFolder.value_or("") + "\\" +
         option.file.value_or("");
}

std::string BuildInstallSummary(const Menu& menu, const char* sharedHeading,
                                std::vector<int>& twice) {
  std::string text;
  const int count = ChoosableCount(menu);
  // A count above 0 is taken to mean that options and selected both exist: they are dereferenced
  // untested from here on.
  if (count == 0) return text;
  const std::vector<MenuOption>& options = *menu.options;
  std::vector<int> listed;
  bool anyLabel = false;
  for (int i = 0; i < count; ++i) {
    const MenuOption& option = options[static_cast<size_t>(i)];
    if (!IsInstallKind(option.kind) || (*menu.selected)[static_cast<size_t>(i)] == 0) continue;
    if (anyLabel) text += "\r\n";
    anyLabel = true;
    text += option.label.value_or("");
    // Only the first option of each file goes to listed. Files A.x, a.X and B.x give listed 0 and
    // 2, twice 1; the label of option 1 is in the text all the same.
    const bool already = std::any_of(listed.begin(), listed.end(), [&](int kept) {
      return SameFile(options[static_cast<size_t>(kept)].file, option.file);
    });
    (already ? twice : listed).push_back(i);
  }

  bool headingShown = false;
  for (int kept : listed) {
    const MenuOption& package = options[static_cast<size_t>(kept)];
    bool firstForPackage = true;
    for (int i = 0; i < count; ++i) {
      const MenuOption& other = options[static_cast<size_t>(i)];
      // Chosen or not, an option of any kind but these two counts if it names the same file, so
      // the repeats in twice appear here again.
      if (i == kept || other.kind == OPTION_MENU || other.kind == OPTION_QUIT) continue;
      if (!SameFile(other.file, package.file)) continue;
      if (!headingShown) {
        text += "\r\n";
        text += sharedHeading ? sharedHeading : "";
        headingShown = true;
      }
      if (firstForPackage) {
        text += "\r\n";
        firstForPackage = false;
      }
      text += "\r\n";
      text += other.label.value_or("");
    }
  }
  return text;
}

std::string FormatInstallWarning(const char* format, const std::string& label) {
  std::string text;
  bool labelPlaced = false;
  // Reading c[1] stays in bounds even at the last character, where it is the terminator. With the
  // label X, "100%% %s %s" becomes "100% X %s": only the first %s is replaced.
  for (const char* c = format ? format : ""; *c; ++c) {
    if (c[0] == '%' && c[1] == '%') {
      text += '%';
      ++c;
    } else if (c[0] == '%' && c[1] == 's' && !labelPlaced) {
      text += label;
      labelPlaced = true;
      ++c;
    } else {
      text += *c;
    }
  }
  return text;
}

int CSetupApp::ConfirmInstall() {
  const Menu* menu = MenuAt(m_nCurMenu);
  WizardPage page;
  page.kind = PageKind::kSummary;
  page.buttons = BTN_BACK | BTN_NEXT | BTN_CANCEL;
  page.topText = LanguageText(TEXT_SUMMARY_TOP);
  if (menu) page.versionText = menu->version;
  page.caption = m_strTitle;
  std::vector<int> twice;
  if (menu) page.body = BuildInstallSummary(*menu, m_config.GetText(TEXT_SUMMARY_SHARED), twice);
  // The summary is a page too, so automatic menus passed before it no longer count towards a
  // circle.
  m_automaticSincePage.clear();
  const PageAnswer answer = TheWizardUI().RunPage(page);
  const int result = answer.created ? answer.result : -1;

  if (result == PAGE_BACK) {
    m_bInstallPending = 0;
    m_bStayInMenus = 1;
    // The first step leaves the install's -1 entry; further ones pass over automatic menus, which
    // would run forward again without a page. History 0, 3, -1 at position 2 goes to menu 3, or on
    // to menu 0 if menu 3 is automatic.
    do {
      if (m_nHistoryPos == 0) {
        m_nCurMenu = 0;
        m_nPrevMenu = -1;
      } else {
        StepBack();
      }
    } while (IsAutomaticMenu(m_nCurMenu) && m_nHistoryPos > 0);
  } else if (result == PAGE_NEXT) {
    Menu* chosen = MenuAt(m_nCurMenu);
    for (int i : twice) {
      if (chosen && chosen->selected && i < static_cast<int>(chosen->selected->size()))
        (*chosen->selected)[static_cast<size_t>(i)] = 0;
    }
    // The install stays pending, so the result is still 1 and RunInstallStep, which sets this flag
    // again, gets its turn.
    m_bStayInMenus = 0;
  } else {
    m_bInstallPending = 0;
    if (m_nHistoryPos > 0) --m_nHistoryPos;
    m_bStayInMenus = 0;
  }
  return m_bInstallPending == 1 || m_bStayInMenus == 1 ? 1 : 0;
}

void CSetupApp::RunInstallStep() {
  // Has to run before m_nCurMenu changes, as it takes the flags and the device from that menu.
  const bool installed = InstallSelectedOptions();
  m_bInstallPending = 0;
  m_bStayInMenus = 1;
  if (installed) {
    m_nCurMenu = 0;
    m_nHistoryPos = 0;
  }
  // After a success the position is 0 and the first menu follows. After a failure, history 0, 4,
  // -1 at position 2 steps back to menu 4.
  if (m_nHistoryPos == 0) {
    m_nCurMenu = 0;
    m_nPrevMenu = -1;
  } else {
    StepBack();
  }
}

bool CSetupApp::InstallPackage(int32_t deviceCode, const std::string& packagePath) {
  if (!m_pInstallProcedures) return false;
  switch (deviceCode) {
    case DEVICE_EPOC:
      return m_pInstallProcedures->InstallEpoc(packagePath);
    case DEVICE_N9210:
      return m_pInstallProcedures->InstallNokia(packagePath);
    case DEVICE_POCKETPC:
      return m_pInstallProcedures->InstallPocketPC(packagePath);
    case DEVICE_PALM:
      return m_pInstallProcedures->InstallPalm(packagePath);
    default:
      return false;
  }
}

bool CSetupApp::InstallSelectedOptions() {
  const Menu* menu = MenuAt(m_nCurMenu);
  if (!menu) return false;
  const int32_t device = menu->deviceCode;
  if (device < DEVICE_EPOC || device > DEVICE_PALM) return false;
  bool any = false;
  const int count = ChoosableCount(*menu);
  for (int i = 0; i < count; ++i) {
    const MenuOption& option = (*menu->options)[static_cast<size_t>(i)];
    if ((*menu->selected)[static_cast<size_t>(i)] != 1 || !IsInstallKind(option.kind)) continue;
    const std::string path = PackagePath(*menu, option);
    if (InstallPackage(device, path)) {
      any = true;
    } else {
      // A failed package is reported and the rest are still tried; one success is enough to return
      // true.
      AfxMessageBox(
          FormatInstallWarning(m_config.GetText(TEXT_INSTALL_FAILED), option.label.value_or("")),
          BOX_ICONWARNING);
    }
  }
  return any;
}

int CSetupApp::ShowAgreement(const std::string& file) {
  std::string text;
  if (file.empty()) {
    if (const char* general = m_config.GetFileText(0)) text = general;
  } else {
    text = m_config.LoadTextFile(file);
  }
  if (text.empty()) return 1;
  WizardPage page;
  page.kind = PageKind::kAgreement;
  page.body = text;
  page.acceptText = LanguageText(TEXT_ACCEPT_LABEL);
  page.buttons = BTN_NEXT | BTN_CANCEL;
  page.topText = LanguageText(TEXT_AGREEMENT_TOP);
  page.caption = std::string("Setup ") + g_strVersion;
  const PageAnswer answer = TheWizardUI().RunPage(page);
  // A page that could not be created counts as declined.
  return answer.created && answer.result == PAGE_NEXT ? 1 : 0;
}

int CSetupApp::OfferRegistration() {
  const Menu* first = MenuAt(0);
  if (!first || !first->registrationUrl || EqualsNoCase(first->registrationUrl->c_str(), "-") ||
      m_bProgramLaunched) {
    return 0;
  }
  const std::string url = *first->registrationUrl;
  WizardPage page;
  page.kind = PageKind::kRegistration;
  page.buttons = BTN_NEXT | BTN_CANCEL;
  page.confirmCancel = false;  // Cancel leaves at once
  page.topText = LanguageText(TEXT_REGISTRATION_TOP);
  page.items.push_back(LanguageText(TEXT_REGISTRATION_ITEM));
  page.values = {1};  // the box starts checked
  page.allowNone = true;
  const PageAnswer answer = TheWizardUI().RunPage(page);
  if (!answer.created || (answer.result != PAGE_NEXT && answer.result != PAGE_FINISH)) return 0;
  // Clearing the box only skips the opening; the result is 1 either way.
  if (!answer.values.empty() && answer.values[0] != 0)
    TheOptionActions().OpenDocument(nullptr, url, "", "");
  return 1;
}
