#include <cstdio>

#include "app/setup_app.h"

int main() {
  CSetupApp app;
  app.InitInstance();
  std::printf("all=%d check=%d folder=%s rect=%d,%d,%d,%d\n", app.m_config.m_bAllPlatforms,
              app.m_bCheckMode, app.m_strExeFolder.c_str(), app.m_rcWizard.left, app.m_rcWizard.top,
              app.m_rcWizard.right, app.m_rcWizard.bottom);
  return app.ExitInstance();
}
