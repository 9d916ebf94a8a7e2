/*
 * Lends the configuration and wizard rectangle to the pages, reads the command-line flags, and
 * narrows the loaded scripts to the one the wizard runs. SelectPlatform and KeepChosenScript both
 * erase from m_scripts, so an index taken before either call may no longer fit after it.
 */
#include "app/setup_app.h"

#include <cstring>

#include "menu/menu_parser.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "ui/wizard_place.h"

// The pages read the configuration and the wizard's place through these,
// since they may not reach up to the application object.
CSetupApp::CSetupApp() {
  RegisterConfig(&m_config);
  LendWizardPlace(&m_rcWizard);
}

CSetupApp::~CSetupApp() {
  // Withdrawn only if still this object's own, so a registration made since by another stays in
  // force.
  if (&TheConfig() == &m_config) RegisterConfig(nullptr);
  if (TheWizardPlace() == &m_rcWizard) LendWizardPlace(nullptr);
}

int CSetupApp::ExitInstance() {
  for (std::unique_ptr<MenuScript>& script : m_scripts) FreeMenuScript(script);
  m_scripts.clear();
  m_pScript = nullptr;
  return CWinApp::ExitInstance();
}

void CSetupApp::ReadCommandLine(const std::string& commandLine) {
  m_config.m_bAllPlatforms = std::strstr(commandLine.c_str(), "-all") ? 1 : 0;
  m_bCheckMode = std::strstr(commandLine.c_str(), "-check") ? 1 : 0;
}

void CSetupApp::SelectPlatform(int platform, int32_t& deviceCode) {
  if (platform < 0 || platform >= PLATFORM_COUNT) {
    AfxMessageBox("Error.\n\nCannot run Setup.", BOX_OK);
    ExitProcessNow(-1);
    return;
  }
  deviceCode = platform + 2;
  // Going from the end, an erase shifts only entries already examined. A script without menus is
  // dropped too.
  for (size_t i = m_scripts.size(); i-- > 0;) {
    const MenuScript* script = m_scripts[i].get();
    if (script && !script->menus.empty() && script->menus[0].deviceCode == deviceCode) continue;
    FreeMenuScript(m_scripts[i]);
    m_scripts.erase(m_scripts.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

int32_t CSetupApp::KeepChosenScript(int index) {
  if (index < 0 || index >= static_cast<int>(m_scripts.size())) return PARSE_ERR_FILE;
  for (size_t i = m_scripts.size(); i-- > 0;) {
    if (static_cast<int>(i) == index) continue;
    FreeMenuScript(m_scripts[i]);
    m_scripts.erase(m_scripts.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Whatever index was given, the script kept is now the first.
  return ReloadMenuScript(m_scripts[0]);
}

Rect CSetupApp::ComputeWizardRect(ScreenSize screen) {
  Rect rect;
  // A width of 500 gives -50, and 599 gives 0 rather than -1.
  rect.left = (screen.width - WIZARD_WIDTH) / 2;  // truncates toward zero, as the layout expects
  rect.top = (screen.height - WIZARD_HEIGHT) / 2;
  rect.right = rect.left + WIZARD_WIDTH;
  rect.bottom = rect.top + WIZARD_HEIGHT;
  return rect;
}
