#include "app/loader_win.h"

#include "app/loader.h"
#include "ui/splash_dlg_win.h"

DWORD WINAPI LoaderThreadProc(LPVOID splash) {
  return RunApplicationLoader(*static_cast<CSplashDlg*>(splash));
}

// The splash window, handed the thread procedure it starts.
SplashScreen& SplashScreen::Default() {
  static DialogSplash splash(LoaderThreadProc);
  return splash;
}
