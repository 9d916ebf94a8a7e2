#include "app/instance_guard.h"
#include "app/setup_app.h"
#include "install/installer_discovery.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "resources/language_texts.h"
#include "ui/splash_screen.h"

// The run, in the order the user meets it. Steps whose pieces are not in the
// program yet are named where they belong.
bool CSetupApp::InitInstance() {
  // 1. Single instance: refused with a message when another copy runs, or when
  //    that can't be told.
  if (!IsOnlyInstance()) {
    AfxMessageBox("This application could only be started once.", BOX_OK);
    return false;
  }

  // 2. Everything of the distribution is found beside the program file, whatever
  //    the current folder is.
  std::string programPath;
  if (GetProgramPath(programPath)) m_strExeFolder = FolderOfPath(programPath);

  // 3. "-all" and "-check", anywhere in the whole command line.
  ReadCommandLine(GetCommandLineText());

  // 4. Three-dimensional controls: Windows draws them itself since 95, and our
  //    own window layer has nothing to switch on.

  // 5. Desktop installers; without any (and without "-all") the run ends. The
  //    configuration is read only for the two texts of the message.
  if (!DetectInstallers(m_config)) {
    m_config.Load();
    ShowMessageBox(m_config.GetText(TEXT_NO_INSTALLER), m_config.GetText(TEXT_SETUP_CAPTION),
                   BOX_OK);
    return false;
  }

  // 6. Splash window with the loader thread behind it. Anything but success
  //    (a window that could not even be shown included) means nothing was
  //    loaded that the run could go on with.
  if (TheSplashScreen().RunModal() != SPLASH_LOADED) {
    AfxMessageBox("Error.\n\nCannot run Setup.", BOX_OK);
    return false;
  }

  // 7. Every page is shown at this rectangle.
  m_rcWizard = ComputeWizardRect(GetScreenSize());

  // 8. "-check": the check report into report.txt in the current folder, then
  //    the end; no page of the wizard is shown.
  if (m_bCheckMode) {
    RunCheckReport();
    return false;
  }

  // 9 to 14: the platform, the agreement, the menu folder, and the wizard.
  RunWizard();

  // 15. End.
  return false;
}
