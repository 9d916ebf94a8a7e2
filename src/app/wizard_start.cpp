#include "app/setup_app.h"
#include "menu/menu_parser.h"
#include "platform/message_box.h"
#include "resources/language_texts.h"
#include "ui/page_buttons.h"
#include "ui/wizard_ui.h"

// Start-up from the platform choice on: the choices before the menus, the
// chosen script read in full, and the wizard loop with its three endings.

namespace {

const char kNoMemory[] = "Error.\nNot enough memory.\nCannot run Setup.";

bool MovesOn(int result) { return result == PAGE_NEXT || result == PAGE_FINISH; }

}  // namespace

Text CSetupApp::LanguageText(int n) const {
  const char* text = m_config.GetText(n);
  return text ? Text(text) : Text();
}

// 1 chosen, 0 left by the user, -1 the page could not be made (message shown).
int CSetupApp::ChoosePlatform(int& platform) {
  WizardPage page;
  page.kind = PageKind::kPlatform;
  page.topText = LanguageText(TEXT_PLATFORM_CHOICE_TOP);
  page.caption = std::string("Setup ") + g_strVersion;
  std::vector<int> platforms;  // the platform of each item
  for (int p = 0; p < PLATFORM_COUNT; ++p) {
    if (!m_config.m_bInstallerFound[p] || m_config.m_menuFolders[p].empty()) continue;
    page.items.push_back(LanguageText(TEXT_PLATFORM_NAME + p));
    platforms.push_back(p);
  }
  page.buttons = BTN_NEXT | BTN_CANCEL;
  page.selection = 0;
  const PageAnswer answer = TheWizardUI().RunPage(page);
  if (!answer.created) {
    AfxMessageBox(kNoMemory, BOX_OK);
    return -1;
  }
  if (!MovesOn(answer.result) || answer.selection < 0 ||
      answer.selection >= static_cast<int>(platforms.size())) {
    return 0;
  }
  platform = platforms[static_cast<size_t>(answer.selection)];
  return 1;
}

// False when the user left the page or it could not be made.
bool CSetupApp::ChooseScript(int& index) {
  index = 0;
  if (m_scripts.size() <= 1) return true;
  WizardPage page;
  page.kind = PageKind::kLanguage;
  page.topText = LanguageText(TEXT_LANGUAGE_CHOICE_TOP);
  for (const std::unique_ptr<MenuScript>& script : m_scripts) {
    page.items.push_back(script && !script->menus.empty() ? script->menus[0].title : Text());
  }
  page.buttons = BTN_NEXT | BTN_CANCEL;
  page.selection = 0;
  page.caption = std::string("Setup ") + g_strVersion;
  const PageAnswer answer = TheWizardUI().RunPage(page);
  if (!answer.created) {
    AfxMessageBox(kNoMemory, BOX_OK);
    m_bStayInMenus = 0;
    return false;
  }
  if (!MovesOn(answer.result) || answer.selection < 0 ||
      answer.selection >= static_cast<int>(m_scripts.size())) {
    m_bStayInMenus = 0;
    return false;
  }
  index = answer.selection;
  return true;
}

void CSetupApp::PrepareNavigator() {
  m_pScript = m_scripts[0].get();
  const Menu& first = m_pScript->menus[0];
  m_strTitle = first.title.value_or("") + " Setup";
  const std::string scriptFolder = first.scriptFolder.value_or("");
  m_strDeviceFolder = scriptFolder + "\\" + first.deviceName.value_or("") + "\\";
  m_config.LoadScriptBitmaps(
      scriptFolder);  // a folder without pictures of its own keeps the pack's
  m_bInstallPending = 0;
  m_nCurMenu = 0;
  m_nMenuCount = first.menuCount;
  m_nPrevMenu = 0;
  m_nHistoryPos = 0;
  m_history.assign(1, 0);
  m_automaticSincePage.clear();
}

WizardOutcome CSetupApp::RunWizard() {
  WizardOutcome outcome;

  // 9. Platform choice: a page only when there is more than one to choose.
  const int usable = m_config.CountUsablePlatforms();
  if (usable == 0) {
    WizardPage page;
    page.kind = PageKind::kText;
    page.buttons = BTN_FINISH;
    page.topText = LanguageText(TEXT_SETUP_CAPTION);
    page.body = LanguageText(TEXT_NO_PLATFORM).value_or("");
    TheWizardUI().RunPage(page);
    return outcome;
  }
  m_bStayInMenus = 1;
  int platform = 0;
  while (platform < PLATFORM_COUNT &&
         (!m_config.m_bInstallerFound[platform] || m_config.m_menuFolders[platform].empty())) {
    ++platform;
  }
  if (usable >= 2) {
    const int chosen = ChoosePlatform(platform);
    if (chosen < 0) return outcome;
    if (chosen == 0) {
      m_bStayInMenus = 0;
      return outcome;
    }
  }
  int32_t deviceCode = 0;
  SelectPlatform(platform, deviceCode);

  // 10. The general agreement of the language, if the pack has one.
  if (ShowAgreement("") == 0) return outcome;

  for (;;) {
    // 11. The menu folder, when the platform has several; 12. its script in full.
    int index = 0;
    if (!ChooseScript(index)) return outcome;
    if (KeepChosenScript(index) != PARSE_OK || !m_scripts[0] || m_scripts[0]->menus.empty())
      return outcome;

    // 13. The navigator starts at the first menu.
    PrepareNavigator();

    // 14. The wizard loop; Back past the first menu comes back to step 11, where
    // the script is read again, so nothing of this pass stays chosen.
    switch (RunWizardLoop()) {
      case LoopEnd::kFinished:
        outcome.end = WizardEnd::kFinished;
        outcome.registration = OfferRegistration() == 1;
        return outcome;
      case LoopEnd::kAborted:
        outcome.end = WizardEnd::kAborted;
        return outcome;
      case LoopEnd::kRestart:
        break;
    }
  }
}
