#include "app/loader_win.h"

#include "app/loader.h"
#include "app/setup_app.h"
#include "ui/splash_dlg_win.h"

DWORD WINAPI LoaderThreadProc(LPVOID splash) {
  return RunLoader(static_cast<CSetupApp*>(AfxGetApp()), *static_cast<CSplashDlg*>(splash));
}
