#pragma once

#include <windows.h>

#include <atomic>

#include "platform/wnd_win.h"
#include "ui/splash_screen.h"

constexpr UINT_PTR SPLASH_TIMER = 123;
constexpr UINT SPLASH_MINIMUM_MS = 500;  // the splash is shown at least this long
// Above this line the window is filled with the splash colour, from it down black.
constexpr int SPLASH_COLOUR_HEIGHT = 360;
// Without a picture the splash is a plain rectangle of this size.
constexpr int SPLASH_PLAIN_WIDTH = 400;
constexpr int SPLASH_PLAIN_HEIGHT = 300;

// The window shown at start-up while the loader works: shaped like the picture
// "slogo.bmp" (its white pixels cut away), painted in the splash colour. It
// starts the loader itself and closes once loading has ended and it has been
// shown long enough, with SPLASH_LOADED, or at once with SPLASH_FAILED.
class CSplashDlg : public CDialog, public LoaderListener {
 public:
  // loader: the thread procedure started with this window as its parameter
  // (the application's LoaderThreadProc).
  CSplashDlg(HWND parent, LPTHREAD_START_ROUTINE loader);
  ~CSplashDlg() override;

  // Called on the loader's thread.
  void LoaderFinished(int command) override;

  HBITMAP m_hBitmap = nullptr;
  BITMAP m_bm{};
  RECT m_rcShape{};
  HBRUSH m_brSplash = nullptr;
  // Both flags are read on one thread and written on the other.
  std::atomic<BOOL> m_bShownLongEnough{FALSE};
  DWORD m_dwThreadId = 0;
  HANDLE m_hThread = nullptr;  // never waited on
  std::atomic<BOOL> m_bLoadDone{FALSE};
  // The loader's outcome, recorded before m_bLoadDone is set: a command 1
  // already queued may see the flag before the loader's own notification.
  std::atomic<int> m_nLoadResult{SPLASH_FAILED};

 protected:
  int OnCreate() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // The timer or a click: the minimum time is over, and the window may close
  // if loading has ended.
  void ShownLongEnough();
  void PaintBackground(HDC dc) const;

  LPTHREAD_START_ROUTINE m_pfnLoader;
};

// The splash of the Windows build: the window, run modally with the loader it
// is handed.
class DialogSplash : public SplashScreen {
 public:
  explicit DialogSplash(LPTHREAD_START_ROUTINE loader) : m_pfnLoader(loader) {}
  int RunModal() override;

 private:
  LPTHREAD_START_ROUTINE m_pfnLoader;
};
