#include <cstdio>

#include "app/setup_app.h"
#include "support/doubles.h"

// Reports what the application object made of its real command line, folder
// and screen; the steps around them are stood in for.
int main() {
  StartUpStandIns standIns;

  CSetupApp app;
  app.InitInstance();
  std::printf("all=%d check=%d folder=%s rect=%d,%d,%d,%d\n", app.m_config.m_bAllPlatforms,
              app.m_bCheckMode, app.m_strExeFolder.c_str(), app.m_rcWizard.left, app.m_rcWizard.top,
              app.m_rcWizard.right, app.m_rcWizard.bottom);
  return app.ExitInstance();
}
