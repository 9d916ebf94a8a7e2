#include "ui/splash_dlg_win.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/setup_app.h"
#include "robot.h"
#include "support/distribution.h"
#include "support/doubles.h"

// The splash window on its own, with stand-ins for the loader: each is a thread
// procedure given the splash, as the loader is, and says when it is done.

namespace {

HANDLE g_release = nullptr;  // set: the held loader finishes
int g_command = SPLASH_LOADED;

DWORD WINAPI HeldLoader(LPVOID splash) {
  WaitForSingleObject(g_release, 30000);
  static_cast<CSplashDlg*>(splash)->LoaderFinished(g_command);
  return 0;
}

DWORD WINAPI QuickLoader(LPVOID splash) {
  static_cast<CSplashDlg*>(splash)->LoaderFinished(g_command);
  return 0;
}

constexpr COLORREF kSplashColour = RGB(30, 140, 220);
constexpr DWORD kWait = 10000;

// Red where the window is, white where the desktop shows through: a hole, and
// every row from 400 down.
bool InHole(int x, int y) { return (x >= 120 && x < 220 && y >= 100 && y < 200) || y >= 400; }

std::string Picture(int width, int height, bool (*white)(int, int)) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(white(x, y) ? 0xFFFFFF : 0xD00000);
  }
  return BmpBytes(width, height, pixels);
}

// What the test's second thread saw while the splash was up.
struct Seen {
  HWND window = nullptr;
  RECT rect{};
  POINT client{};
  int regionType = ERROR;
  std::string caption;
  robot::Image screen;
  bool stayed = false;  // still there after the commands, keys and click
};

class SplashWindow : public ::testing::Test {
 protected:
  SplashWindow() {
    process_.programPath = distribution_.ProgramPath();
    app_.m_strExeFolder = distribution_.Folder().Path() + "\\";  // as start-up sets it
    distribution_.WriteConfig("[Colours]\nsplashR=30\nsplashG=140\nsplashB=220\n");
    g_release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_command = SPLASH_LOADED;
  }
  ~SplashWindow() override { CloseHandle(g_release); }

  // Runs the splash modally; meanwhile another thread waits for its window,
  // lets it paint, calls look and finally lets the held loader finish.
  INT_PTR Run(CSplashDlg& splash, Seen& seen, void (*look)(CSplashDlg&, Seen&) = nullptr,
              bool painted = true) {
    std::thread observer([&] {
      robot::WindowQuery query;
      query.className = "#32770";
      query.process = GetCurrentProcessId();
      robot::WaitUntil([&] { return !robot::FindWindows(query).empty(); }, kWait);
      const std::vector<HWND> windows = robot::FindWindows(query);
      if (!windows.empty()) {
        seen.window = windows.front();
        seen.rect = robot::RectOnScreen(seen.window);
        seen.client = robot::ClientOriginOnScreen(seen.window);
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        seen.regionType = GetWindowRgn(seen.window, region);
        DeleteObject(region);
        seen.caption = robot::TextOf(seen.window);
        // Painted once the splash colour shows at the client's top left corner.
        if (painted) {
          robot::WaitUntil(
              [&] {
                seen.screen = robot::CaptureScreen();
                return seen.screen.Pixel(seen.client.x + 8, seen.client.y + 8) == kSplashColour;
              },
              kWait, 50);
        }
        if (look) look(splash, seen);
      }
      SetEvent(g_release);
    });
    const INT_PTR result = splash.DoModal();
    observer.join();
    return result;
  }

  void Save(const robot::Image& image, const char* name) {
    EXPECT_TRUE(image.Save(std::string(SCREENSHOT_DIR) + "/" + name));
  }

  TestDistribution distribution_;
  FixedProcess process_;
  ScopedSeam<ProcessEnvironment> useProcess_{process_};
  CSetupApp app_;
};

TEST_F(SplashWindow, TakesThePicturesShapeAndPaintsTwoColours) {
  distribution_.WriteSkin(Picture(480, 420, InHole));
  app_.m_config.m_texts = {"zero", "Demo Setup"};
  const robot::Image before = robot::CaptureScreen();
  CSplashDlg splash(nullptr, HeldLoader);
  Seen seen;
  EXPECT_EQ(Run(splash, seen), SPLASH_LOADED);
  ASSERT_NE(seen.window, nullptr);
  Save(seen.screen, "splash_window_shape.bmp");
  EXPECT_EQ(seen.caption, "Demo Setup");
  EXPECT_EQ(seen.rect.left, (1024 - 480) / 2);
  EXPECT_EQ(seen.rect.top, (768 - 420) / 2);
  EXPECT_EQ(seen.rect.right - seen.rect.left, 480);
  EXPECT_EQ(seen.rect.bottom - seen.rect.top, 420);
  EXPECT_EQ(seen.regionType, COMPLEXREGION);
  // White shows the desktop; the rest is the splash colour above y = 360 of the
  // client area and black from there down, whatever the picture's colours.
  for (int y = 10; y < 420; y += 10) {
    for (int x = 10; x < 480; x += 10) {
      const int sx = seen.rect.left + x, sy = seen.rect.top + y;
      const COLORREF expected = InHole(x, y)               ? before.Pixel(sx, sy)
                                : sy - seen.client.y < 360 ? kSplashColour
                                                           : RGB(0, 0, 0);
      ASSERT_EQ(seen.screen.Pixel(sx, sy), expected) << "picture point " << x << ", " << y;
    }
  }
}

TEST_F(SplashWindow, WithoutAPictureIsAPlainCentredRectangle) {
  for (const std::string& slogo : {std::string(), std::string("not a bitmap")}) {
    distribution_.WriteSkin(slogo);
    CSplashDlg splash(nullptr, HeldLoader);
    Seen seen;
    EXPECT_EQ(Run(splash, seen), SPLASH_LOADED);
    ASSERT_NE(seen.window, nullptr);
    EXPECT_EQ(seen.rect.left, (1024 - 400) / 2);
    EXPECT_EQ(seen.rect.top, (768 - 300) / 2);
    EXPECT_EQ(seen.rect.right - seen.rect.left, 400);
    EXPECT_EQ(seen.rect.bottom - seen.rect.top, 300);
    EXPECT_EQ(seen.regionType, ERROR);  // no region: the window's own rectangle
    // Shorter than 360: the splash colour all over its client area.
    const RECT client{seen.client.x, seen.client.y,
                      seen.rect.right - (seen.client.x - seen.rect.left),
                      seen.rect.bottom - (seen.client.y - seen.rect.top)};
    for (const POINT& p :
         {POINT{client.left, client.top}, POINT{client.right - 1, client.top},
          POINT{client.left, client.bottom - 1}, POINT{client.right - 1, client.bottom - 1},
          POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2}}) {
      EXPECT_EQ(seen.screen.Pixel(p.x, p.y), kSplashColour) << p.x << ", " << p.y;
    }
    if (slogo.empty()) Save(seen.screen, "splash_without_picture.bmp");
  }
}

TEST_F(SplashWindow, AnAllWhitePictureLeavesNothingToSee) {
  distribution_.WriteSkin(PlainBmp(200, 100, 0xFFFFFF));
  const robot::Image before = robot::CaptureScreen();
  CSplashDlg splash(nullptr, HeldLoader);
  Seen seen;
  EXPECT_EQ(Run(
                splash, seen,
                [](CSplashDlg& splash, Seen& seen) {
                  // Nothing of it ever shows: by the end of its minimum time it
                  // would have painted, if anything.
                  robot::WaitUntil([&] { return splash.m_bShownLongEnough.load() != FALSE; },
                                   kWait);
                  seen.screen = robot::CaptureScreen();
                },
                false),
            SPLASH_LOADED);
  ASSERT_NE(seen.window, nullptr);
  EXPECT_EQ(seen.regionType, NULLREGION);
  for (int y = seen.rect.top; y < seen.rect.bottom; y += 5) {
    for (int x = seen.rect.left; x < seen.rect.right; x += 5) {
      ASSERT_EQ(seen.screen.Pixel(x, y), before.Pixel(x, y)) << x << ", " << y;
    }
  }
}

TEST_F(SplashWindow, AQuickLoaderStillWaitsForTheMinimumTime) {
  distribution_.WriteSkin(Picture(300, 200, [](int, int) { return false; }));
  CSplashDlg splash(nullptr, QuickLoader);
  EXPECT_EQ(splash.DoModal(), SPLASH_LOADED);
  // Closed by the timer's command, not by the loader's, which came first.
  EXPECT_TRUE(splash.m_bShownLongEnough);
  EXPECT_TRUE(splash.m_bLoadDone);
}

TEST_F(SplashWindow, AFailureClosesItWithoutWaiting) {
  distribution_.WriteSkin(Picture(300, 200, [](int, int) { return false; }));
  g_command = SPLASH_FAILED;
  CSplashDlg quick(nullptr, QuickLoader);
  EXPECT_EQ(quick.DoModal(), SPLASH_FAILED);

  // And after the minimum time, too.
  CSplashDlg held(nullptr, HeldLoader);
  Seen seen;
  EXPECT_EQ(Run(held, seen,
                [](CSplashDlg& splash, Seen&) {
                  robot::WaitUntil([&] { return splash.m_bShownLongEnough.load() != FALSE; },
                                   kWait);
                }),
            SPLASH_FAILED);
}

// A splash whose window thread can be held still, so that the commands posted
// meanwhile wait in its queue in the order they were posted.
class HoldableSplash : public CSplashDlg {
 public:
  explicit HoldableSplash(LPTHREAD_START_ROUTINE loader) : CSplashDlg(nullptr, loader) {}
  static constexpr UINT kHold = WM_APP + 7;
  HANDLE held = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ~HoldableSplash() override {
    CloseHandle(held);
    CloseHandle(release);
  }

 protected:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message != kHold) return CSplashDlg::OnMessage(message, wParam, lParam, result);
    SetEvent(held);
    WaitForSingleObject(release, kWait);
    return true;
  }
};

// Fails once the minimum time is over, with a command 1 (a click's, say) in
// the window's queue before its own notification.
DWORD WINAPI FailingBehindACommandOne(LPVOID parameter) {
  HoldableSplash& splash = *static_cast<HoldableSplash*>(static_cast<CSplashDlg*>(parameter));
  robot::WaitUntil([&] { return splash.m_bShownLongEnough.load() != FALSE; }, kWait);
  HWND window = splash.m_hWnd;
  PostMessageA(window, HoldableSplash::kHold, 0, 0);
  WaitForSingleObject(splash.held, kWait);
  PostMessageA(window, WM_COMMAND, SPLASH_LOADED, 0);
  HANDLE release = splash.release;
  splash.LoaderFinished(SPLASH_FAILED);
  SetEvent(release);
  return 0;
}

TEST_F(SplashWindow, AFailureIsAFailureWhicheverCommandSeesItFirst) {
  distribution_.WriteSkin(Picture(300, 200, [](int, int) { return false; }));
  HoldableSplash splash(FailingBehindACommandOne);
  EXPECT_EQ(splash.DoModal(), SPLASH_FAILED);
}

TEST_F(SplashWindow, KeysButtonsAndClicksNeverShortenTheLoading) {
  distribution_.WriteSkin(Picture(480, 420, InHole));
  CSplashDlg splash(nullptr, HeldLoader);
  Seen seen;
  EXPECT_EQ(Run(splash, seen,
                [](CSplashDlg& splash, Seen& seen) {
                  // A click on the picture before the minimum time is over ends it...
                  robot::ClickAt(seen.rect.left + 300, seen.rect.top + 150);
                  robot::WaitUntil([&] { return splash.m_bShownLongEnough.load() != FALSE; },
                                   kWait);
                  // ...but nothing closes the splash before loading has ended.
                  robot::PostCommand(seen.window, IDOK);
                  robot::PostCommand(seen.window, IDCANCEL);
                  robot::PostKey(seen.window, VK_RETURN);
                  robot::PostKey(seen.window, VK_ESCAPE);
                  seen.stayed = !robot::WaitUntilGone(seen.window, 500);
                }),
            SPLASH_LOADED);
  EXPECT_TRUE(seen.stayed);
  EXPECT_TRUE(splash.m_bShownLongEnough);
}

}  // namespace
