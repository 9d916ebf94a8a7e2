#include <algorithm>

#include "actions/option_actions.h"
#include "app/install_confirmation.h"
#include "app/setup_app.h"
#include "platform/message_box.h"
#include "ui/page_buttons.h"
#include "ui/wizard_ui.h"

// The menu navigator: one page per step, the history behind Back, and what
// each kind of option does when the user moves on.

namespace {

// Below these numbers of options a menu is a column of buttons, from them on a list.
constexpr int32_t kCheckListFrom = 20;
constexpr int32_t kRadioListFrom = 12;

PageKind MenuPageKind(const Menu& menu) {
  if (menu.style == MENU_CHECK)
    return menu.optionCount < kCheckListFrom ? PageKind::kCheckMenu : PageKind::kCheckList;
  return menu.optionCount < kRadioListFrom ? PageKind::kRadioMenu : PageKind::kRadioList;
}

}  // namespace

Menu* CSetupApp::MenuAt(int32_t index) const {
  if (!m_pScript || index < 0 || index >= m_nMenuCount ||
      index >= static_cast<int32_t>(m_pScript->menus.size())) {
    return nullptr;
  }
  return &m_pScript->menus[static_cast<size_t>(index)];
}

bool CSetupApp::IsAutomaticMenu(int32_t index) const {
  const Menu* menu = MenuAt(index);
  return menu && menu->autoRun != 0;
}

void CSetupApp::TruncateHistory() {
  const size_t keep = static_cast<size_t>(std::max(0, m_nHistoryPos + 1));
  if (m_history.size() > keep) m_history.resize(keep);
}

void CSetupApp::PushHistory(int32_t v) {
  TruncateHistory();
  m_history.push_back(v);
  ++m_nHistoryPos;
}

void CSetupApp::StepBack() {
  --m_nHistoryPos;
  const auto at = [this](int32_t pos) {
    return pos >= 0 && pos < static_cast<int32_t>(m_history.size())
               ? m_history[static_cast<size_t>(pos)]
               : -1;
  };
  m_nCurMenu = at(m_nHistoryPos);
  m_nPrevMenu = m_nHistoryPos > 0 ? at(m_nHistoryPos - 1) : -1;
}

int CSetupApp::InstructionInvalid() {
  AfxMessageBox("Error.\nSetup instruction invalid.\nCannot run Setup.", BOX_OK);
  return 0;
}

LoopEnd CSetupApp::RunWizardLoop() {
  while (m_bStayInMenus == 1) {
    const int step = RunMenuStep();
    if (step == 0) return LoopEnd::kFinished;
    if (step == -1) return LoopEnd::kRestart;
    if (m_bInstallPending == 1) {
      if (ConfirmInstall() == 0) return LoopEnd::kAborted;
      // Back on the summary leaves nothing pending: the menus go on.
      if (m_bInstallPending == 1) RunInstallStep();
    }
  }
  return LoopEnd::kFinished;
}

int CSetupApp::RunMenuStep() {
  Menu* menu = MenuAt(m_nCurMenu);
  if (!menu) return InstructionInvalid();
  // A number no MENU block introduced has neither options nor a page to show
  // them on; reaching it is as wrong as reaching no menu at all.
  if (menu->style != MENU_CHECK && menu->style != MENU_RADIO) return InstructionInvalid();

  int result = PAGE_NEXT;
  int choice = 0;
  if (menu->autoRun) {
    if (menu->style == MENU_RADIO) {
      // An automatic radio menu takes its second option; with fewer there is
      // nothing to take.
      if (ChoosableCount(*menu) < 2) return InstructionInvalid();
      if (std::find(m_automaticSincePage.begin(), m_automaticSincePage.end(), m_nCurMenu) !=
          m_automaticSincePage.end()) {
        return InstructionInvalid();
      }
      m_automaticSincePage.push_back(m_nCurMenu);
      choice = 1;
      // Acted on as if its page had been confirmed on that option: the page
      // would have left its flag, and only its flag, set. The summary and the
      // install step read the flags; without it an install option taken here
      // would install nothing and bring the same summary back.
      std::fill(menu->selected->begin(), menu->selected->end(), 0);
      (*menu->selected)[1] = 1;
    } else if (menu->selected) {
      std::fill(menu->selected->begin(), menu->selected->end(), 1);
    }
  } else {
    m_automaticSincePage.clear();
    WizardPage page;
    page.kind = MenuPageKind(*menu);
    page.menu = menu;
    page.caption = m_strTitle;
    page.topText = menu->topText;
    page.bottomText = menu->bottomText;
    page.versionText = menu->version;
    page.buttons = m_nCurMenu != 0 ? BTN_BACK | BTN_NEXT | BTN_CANCEL : BTN_NEXT | BTN_CANCEL;
    const PageAnswer answer = TheWizardUI().RunPage(page);
    if (!answer.created) {
      AfxMessageBox("Error.\nNot enough memory.\nCannot run Setup.", BOX_OK);
      return 0;
    }
    result = answer.result;
    choice = answer.selection;
  }

  if (result == PAGE_BACK) {
    if (m_nHistoryPos == 0) {
      m_nCurMenu = 0;
      m_nPrevMenu = -1;
      return -1;
    }
    StepBack();
    while (IsAutomaticMenu(m_nCurMenu)) {
      if (m_nHistoryPos == 0) {
        m_nCurMenu = 0;
        m_nPrevMenu = -1;
        return -1;
      }
      StepBack();
    }
  } else if (result == PAGE_NEXT || result == PAGE_FINISH) {
    const int count = ChoosableCount(*menu);
    if (menu->style == MENU_RADIO) {
      if (choice >= 0 && choice < count) {
        // What an option does changes flags of the menus, never their options.
        const MenuOption& option = (*menu->options)[static_cast<size_t>(choice)];
        if (option.kind == OPTION_MENU) {
          m_nPrevMenu = m_nCurMenu;
          TruncateHistory();
          ++m_nHistoryPos;
          m_nCurMenu = option.targetMenu;
          if (Menu* target = MenuAt(m_nCurMenu)) {
            target->autoRun = option.autoRun != 0 ? 1 : 0;
          } else {
            m_nCurMenu = m_nPrevMenu;  // the same menu is shown again
          }
          m_history.push_back(m_nCurMenu);
        } else {
          ActOnOption(option, true);
        }
      }
    } else {
      bool firstInstall = true;
      for (int i = 0; i < count; ++i) {
        if ((*menu->selected)[static_cast<size_t>(i)] != 1) continue;
        const MenuOption& option = (*menu->options)[static_cast<size_t>(i)];
        if (option.kind == OPTION_MENU) continue;  // a check menu never leads to another menu
        ActOnOption(option, firstInstall);
        if (IsInstallKind(option.kind)) firstInstall = false;
      }
      m_bStayInMenus = 0;
    }
  } else {
    m_bStayInMenus = 0;
  }
  return m_bStayInMenus == 1 || m_bInstallPending == 1 ? 1 : 0;
}

// Options other than menu switches act the same on radio and check menus; only
// the first install option of a step marks the install in the history.
void CSetupApp::ActOnOption(const MenuOption& option, bool firstInstall) {
  if (option.kind == OPTION_HTML) {
    std::string viewer;
    m_config.GetViewerPath(viewer);
    TheOptionActions().OpenDocument(nullptr, option.file.value_or(""), viewer, m_strDeviceFolder);
  } else if (IsInstallKind(option.kind)) {
    m_bInstallPending = 1;
    if (firstInstall) {
      m_nPrevMenu = m_nCurMenu;
      PushHistory(-1);
    }
  } else if (option.kind == OPTION_EXE) {
    RunProgramOption(option);
  } else if (option.kind == OPTION_QUIT) {
    m_bInstallPending = 0;
    m_bStayInMenus = 0;
  }
}

void CSetupApp::RunProgramOption(const MenuOption& option) {
  if (option.copyrightFile && ShowAgreement(m_strDeviceFolder + *option.copyrightFile) == 0) {
    m_bStayInMenus = 0;
    return;
  }
  TheOptionActions().RunProgram(nullptr, option.file.value_or(""), m_strDeviceFolder);
  m_bProgramLaunched = 1;
  m_bStayInMenus = 0;
}
