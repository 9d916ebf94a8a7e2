#include "app/loader.h"

#include <memory>
#include <string>

#include "app/setup_app.h"
#include "menu/menu_parser.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "ui/splash_screen.h"

uint32_t RunLoader(CSetupApp* app, LoaderListener& splash) {
  std::string programPath;
  if (!app || !GetProgramPath(programPath)) {
    splash.LoaderFinished(SPLASH_FAILED);
    return 0;
  }
  app->m_strExeFolder = FolderOfPath(programPath);
  ResourceConfig& config = app->m_config;
  config.FindMenuFolders();  // no script at all shows later, as no usable platform
  if (!config.Load()) {
    splash.LoaderFinished(SPLASH_FAILED);
    return 0;
  }
  // By platform, then in the order of each platform's folder list: the order
  // the platform and menu-folder choices rely on.
  const bool headerOnly = app->m_bCheckMode == 0;
  for (int p = 0; p < PLATFORM_COUNT; ++p) {
    for (const std::string& folder : config.m_menuFolders[p]) {
      const std::string path = app->m_strExeFolder + folder + "\\" + g_deviceNames[p] + ".mnu";
      std::unique_ptr<MenuScript> script;
      if (ParseMenuScript(path, script, headerOnly, false) != PARSE_OK) {
        FreeMenuScript(script);
        AfxMessageBox("Error.\nSetup instructions not found.\nCannot run Setup.", BOX_OK);
        splash.LoaderFinished(SPLASH_FAILED);
        return 0;
      }
      app->m_scripts.push_back(std::move(script));
    }
  }
  splash.LoaderFinished(SPLASH_LOADED);
  return 0;
}

uint32_t RunApplicationLoader(LoaderListener& splash) {
  return RunLoader(static_cast<CSetupApp*>(AfxGetApp()), splash);
}
