#include "ui/splash_dlg_win.h"

#include <string>

#include "resource.h"
#include "resources/bitmap_region_win.h"
#include "resources/language_texts.h"
#include "resources/resource_config.h"

static_assert(SPLASH_LOADED == IDOK, "the loader's success is the OK command");
static_assert(SPLASH_CANCEL == IDCANCEL, "Escape and \"Cancel\" are the splash's command 2");

CSplashDlg::CSplashDlg(HWND parent, LPTHREAD_START_ROUTINE loader)
    : CDialog(IDD_SPLASH, parent), m_pfnLoader(loader) {}

CSplashDlg::~CSplashDlg() {
  if (m_brSplash) DeleteObject(m_brSplash);
  if (m_hThread) CloseHandle(m_hThread);
}

int CSplashDlg::OnCreate() {
  const ResourceConfig& config = TheConfig();
  std::string path;
  config.GetBitmapPath(SKIN_SLOGO, path);
  m_hBitmap = static_cast<HBITMAP>(LoadImageA(AppInstance(), path.c_str(), IMAGE_BITMAP, 0, 0,
                                              LR_CREATEDIBSECTION | LR_LOADFROMFILE));
  if (m_hBitmap && GetObjectA(m_hBitmap, sizeof m_bm, &m_bm) == sizeof m_bm) {
    m_rcShape = RECT{0, 0, m_bm.bmWidth, m_bm.bmHeight};
    // White is cut away; every other pixel of the picture is window.
    HRGN region = BitmapToRegion(m_hBitmap, m_rcShape, RGB(255, 255, 255), true);
    if (region && !SetWindowRgn(m_hWnd, region, TRUE)) DeleteObject(region);
  } else {
    // No picture, no shape and no size: a plain rectangle, painted the same way.
    m_rcShape = RECT{0, 0, SPLASH_PLAIN_WIDTH, SPLASH_PLAIN_HEIGHT};
  }
  SetTimer(m_hWnd, SPLASH_TIMER, SPLASH_MINIMUM_MS, nullptr);
  m_brSplash = CreateSolidBrush(config.GetSplashColour());
  return 0;
}

BOOL CSplashDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Normally still empty: the texts come with the loader.
  const char* caption = TheConfig().GetText(TEXT_SETUP_CAPTION);
  SetText(caption ? caption : "");
  const int width = m_rcShape.right - m_rcShape.left;
  const int height = m_rcShape.bottom - m_rcShape.top;
  SetWindowPos(nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
               SWP_SHOWWINDOW | SWP_NOZORDER);
  m_hThread = CreateThread(nullptr, 0, m_pfnLoader, this, 0, &m_dwThreadId);
  if (!m_hThread) {
    m_nLoadResult = SPLASH_FAILED;
    m_bLoadDone = TRUE;
    PostMessageA(m_hWnd, WM_COMMAND, SPLASH_FAILED, 0);
  }
  return TRUE;
}

void CSplashDlg::LoaderFinished(int command) {
  // The window may close as soon as the flag is set (its timer's command may
  // see it first) and this object go with it: the handle is taken before, and
  // nothing of the object is touched after.
  HWND window = m_hWnd;
  m_nLoadResult = command;
  m_bLoadDone = TRUE;
  PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

BOOL CSplashDlg::OnCommand(WPARAM wParam, LPARAM) {
  const int command = LOWORD(wParam);
  if (command != SPLASH_LOADED && command != SPLASH_CANCEL && command != SPLASH_FAILED) {
    return FALSE;
  }
  // The flag first: the result read after it is the one the loader recorded.
  const bool loadDone = m_bLoadDone != FALSE;
  const int result = SplashCloseResult(command, loadDone, m_nLoadResult, m_bShownLongEnough);
  if (result != 0) EndDialog(result);
  return TRUE;
}

void CSplashDlg::OnDestroy() {
  if (m_hBitmap) DeleteObject(m_hBitmap);
  m_hBitmap = nullptr;
}

void CSplashDlg::ShownLongEnough() {
  KillTimer(m_hWnd, SPLASH_TIMER);
  m_bShownLongEnough = TRUE;
  PostMessageA(m_hWnd, WM_COMMAND, SPLASH_LOADED, 0);
}

void CSplashDlg::PaintBackground(HDC dc) const {
  const int width = m_rcShape.right - m_rcShape.left;
  const int height = m_rcShape.bottom - m_rcShape.top;
  HGDIOBJ previous = SelectObject(dc, m_brSplash);
  PatBlt(dc, 0, 0, width, SPLASH_COLOUR_HEIGHT, PATCOPY);
  SelectObject(dc, previous);
  if (height > SPLASH_COLOUR_HEIGHT) {
    PatBlt(dc, 0, SPLASH_COLOUR_HEIGHT, width, height - SPLASH_COLOUR_HEIGHT, BLACKNESS);
  }
}

bool CSplashDlg::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_ERASEBKGND:
      PaintBackground(reinterpret_cast<HDC>(wParam));
      result = 0;
      return true;
    case WM_PAINT: {
      // The background is the whole picture.
      PAINTSTRUCT paint;
      BeginPaint(m_hWnd, &paint);
      EndPaint(m_hWnd, &paint);
      result = 0;
      return true;
    }
    case WM_TIMER:
      ShownLongEnough();
      result = 0;
      return true;
    case WM_LBUTTONUP:
      ShownLongEnough();
      return false;  // and what the dialog does with a click anyway
    default:
      return false;
  }
}

int DialogSplash::RunModal() {
  CSplashDlg splash(nullptr, m_pfnLoader);
  return static_cast<int>(splash.DoModal());
}
