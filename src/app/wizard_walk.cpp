/*
 * Loads the distribution, then runs the wizard on the same app object if loading succeeded. The
 * install procedures report each package and trace its path through that app's current menu to an
 * option label, which decides success or failure.
 */
#include "app/wizard_walk.h"

#include "app/install_confirmation.h"
#include "app/loader.h"
#include "platform/message_box.h"
#include "ui/scripted_wizard_ui.h"
#include "ui/splash_screen.h"

namespace {

class LoaderOutcome : public LoaderListener {
 public:
  void LoaderFinished(int command) override { m_nCommand = command; }
  // Starts as failed, so a loader that returns without calling LoaderFinished counts as a failure.
  int m_nCommand = SPLASH_FAILED;
};

}  // namespace

WalkResult WalkWizard(CSetupApp& app) {
  WalkResult result;
  app.m_config.m_bAllPlatforms = 1;
  for (uint8_t& found : app.m_config.m_bInstallerFound) found = 1;
  LoaderOutcome loader;
  RunLoader(&app, loader);
  if (loader.m_nCommand != SPLASH_LOADED) {
    AfxMessageBox("Error.\n\nCannot run Setup.", BOX_OK);
    return result;
  }
  result.loaded = true;
  result.outcome = app.RunWizard();
  return result;
}

bool ScriptedInstallProcedures::Install(int platform, const std::string& packagePath) {
  // Reported before the result is known, so installs scripted to fail are reported too.
  m_report(g_deviceNames[platform], packagePath);
  // The chosen install options of the menu name pairwise different files by
  // now (the summary dropped the second choices of a package), so the path
  // tells which option this is.
  const Menu* menu = m_app.m_pScript && m_app.m_nCurMenu >= 0 &&
                             m_app.m_nCurMenu < static_cast<int32_t>(m_app.m_pScript->menus.size())
                         ? &m_app.m_pScript->menus[static_cast<size_t>(m_app.m_nCurMenu)]
                         : nullptr;
  const int count = menu ? ChoosableCount(*menu) : 0;
  for (int i = 0; i < count; ++i) {
    const MenuOption& option = (*menu->options)[static_cast<size_t>(i)];
    if ((*menu->selected)[static_cast<size_t>(i)] != 1 || !IsInstallKind(option.kind)) continue;
    if (PackagePath(*menu, option) == packagePath)
      return !m_ui.TakeFailure(option.label.value_or(""));
  }
  // With no script, a menu index out of range or no chosen option with this path, the install
  // counts as successful.
  return true;
}
