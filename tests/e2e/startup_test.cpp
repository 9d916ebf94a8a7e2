#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "robot.h"
#include "support/distribution.h"

// Whole start-ups of setup.exe: the single-instance guard, installer discovery
// and the splash window with the loader behind it. Each test writes its own
// distribution and starts copies of setup.exe inside it.

namespace {

const std::string kSetup = robot::FromUnixPath(SETUP_EXE);
constexpr DWORD kWait = 15000;

// The splash colour of these distributions, and where its picture is white.
constexpr COLORREF kSplashColour = RGB(200, 40, 90);
constexpr int kPictureWidth = 480;
constexpr int kPictureHeight = 420;
bool InHole(int x, int y) { return (x >= 120 && x < 220 && y >= 100 && y < 200) || y >= 400; }

// Red, green and blue areas (colours that only give the shape), a white hole
// and a white band along the bottom.
std::string SplashPicture() {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      pixels.push_back(InHole(x, y) ? 0xFFFFFF
                       : x < 240    ? 0xC00000
                       : y < 200    ? 0x00A000
                                    : 0x2020E0);
    }
  }
  return BmpBytes(kPictureWidth, kPictureHeight, pixels);
}

std::string Config() {
  std::string ini = "[Language]\ndefaultlanguage=0\n[lang0]\n";
  for (int n = 0; n <= 16; ++n) {
    const std::string text = n == 1    ? "Demo Setup"
                             : n == 16 ? "No desktop software for your handheld was found."
                                       : "text " + std::to_string(n);
    ini += "text" + std::to_string(n) + "=" + text + "\n";
  }
  return ini + "[Colours]\nsplashR=200\nsplashG=40\nsplashB=90\n";
}

// A distribution with setup.exe in it (under its own name), the splash
// picture, the configuration and one Palm script.
class Distribution : public TestDistribution {
 public:
  explicit Distribution(const std::string& palmScript = Script("PALM", "Palm Classics")) {
    WriteSkin(SplashPicture());
    WriteConfig(Config());
    WriteScript("english", "PALM", palmScript);
    copied_ = CopyFileA(kSetup.c_str(), ProgramPath().c_str(), FALSE) != FALSE;
  }
  bool Ready() const { return copied_; }

 private:
  bool copied_ = false;
};

// The tests that need no installer rely on a prefix that has none.
bool NoInstallerRegistered() {
  for (const char* key : {".SIS", ".PRC"}) {
    HKEY opened = nullptr;
    if (RegOpenKeyA(HKEY_CLASSES_ROOT, key, &opened) == ERROR_SUCCESS) {
      RegCloseKey(opened);
      return false;
    }
  }
  return true;
}

void SaveScreenshot(const robot::Image& image, const char* name) {
  EXPECT_TRUE(image.Save(std::string(SCREENSHOT_DIR) + "/" + name));
}

TEST(StartUp, WithoutAnyInstallerShowsTheResourcePacksMessage) {
  ASSERT_TRUE(NoInstallerRegistered());
  Distribution distribution;
  ASSERT_TRUE(distribution.Ready());
  robot::Robot bot;
  ASSERT_NE(bot.Start(distribution.ProgramPath(), "", distribution.Folder().Path()), 0u);
  EXPECT_EQ(bot.AnswerMessageBox("Demo Setup", IDOK, kWait),
            "No desktop software for your handheld was found.");
  DWORD exitCode = 1;
  ASSERT_TRUE(bot.WaitForExit(kWait, &exitCode));
  EXPECT_EQ(exitCode, 0u);
}

TEST(StartUp, RefusesASecondCopyStartedFromAnotherFolder) {
  ASSERT_TRUE(NoInstallerRegistered());
  Distribution first, second;
  ASSERT_TRUE(first.Ready() && second.Ready());
  robot::Robot firstBot, secondBot;
  // The first copy stays at its message (no installer here) while the second starts.
  ASSERT_NE(firstBot.Start(first.ProgramPath(), "", first.Folder().Path()), 0u);
  HWND firstBox = firstBot.WaitForMessageBox("Demo Setup", kWait);
  ASSERT_NE(firstBox, nullptr);

  ASSERT_NE(secondBot.Start(second.ProgramPath(), "-all", second.Folder().Path()), 0u);
  EXPECT_EQ(secondBot.AnswerMessageBox("setup", IDOK, kWait),
            "This application could only be started once.");
  ASSERT_TRUE(secondBot.WaitForExit(kWait));
  // The second copy showed nothing else: no splash of its own.
  EXPECT_TRUE(firstBot.IsRunning());
  EXPECT_TRUE(IsWindow(firstBox));

  robot::PostCommand(firstBox, IDOK);
  ASSERT_TRUE(firstBot.WaitForExit(kWait));
}

TEST(StartUp, AQuickLoadStillShowsTheSplashItsMinimumTime) {
  Distribution distribution;
  ASSERT_TRUE(distribution.Ready());
  robot::Robot bot;
  const auto started = std::chrono::steady_clock::now();
  ASSERT_NE(bot.Start(distribution.ProgramPath(), "-all", distribution.Folder().Path()), 0u);
  robot::WindowQuery splashQuery;
  splashQuery.className = "#32770";
  HWND splash = bot.WaitForWindow(splashQuery, kWait);
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(robot::RectOnScreen(splash).right - robot::RectOnScreen(splash).left, kPictureWidth);
  ASSERT_TRUE(robot::WaitUntilGone(splash, kWait));
  // The splash's timer starts after the process does, so this span is never
  // shorter than the time the splash was up: a lower bound that holds however
  // slow the machine is.
  const auto shown = std::chrono::steady_clock::now() - started;
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(shown).count(), 500);
  // Loaded: the run goes on past the splash without a message to the first
  // menu (a page captioned with text 1), which Cancel and Yes to the question end.
  robot::WindowQuery pageQuery;
  pageQuery.className = "#32770";
  pageQuery.title = "Demo Setup";
  HWND page = bot.WaitForWindow(pageQuery, kWait);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(robot::IsShown(robot::ChildById(page, IDCANCEL)));
  robot::PostCommand(page, IDCANCEL);
  // The question has the page's caption too: it is the one with a text.
  pageQuery.process = bot.Process();
  HWND question = nullptr;
  robot::WaitUntil(
      [&] {
        for (HWND window : robot::FindWindows(pageQuery)) {
          if (window != page && robot::ChildById(window, 0xFFFF)) question = window;
        }
        return question != nullptr;
      },
      kWait);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(robot::MessageBoxText(question), "text 0");
  robot::PostCommand(question, IDYES);
  DWORD exitCode = 1;
  ASSERT_TRUE(bot.WaitForExit(kWait, &exitCode));
  EXPECT_EQ(exitCode, 0u);
}

TEST(StartUp, ABrokenScriptStopsTheLoaderWithItsMessagesWhileTheShapedSplashWaits) {
  // The device line names another device than the file: the reader's own
  // message comes first.
  Distribution distribution("GAMEBOY\n2\nBroken\n1.0\n-\nMENU 0 1\nQUIT\nbye\n");
  ASSERT_TRUE(distribution.Ready());
  // The desktop as it is without the splash: where the picture is white, the
  // screen must show just this.
  const robot::Image before = robot::CaptureScreen();
  robot::Robot bot;
  ASSERT_NE(bot.Start(distribution.ProgramPath(), "-all", distribution.Folder().Path()), 0u);

  HWND parserBox = bot.WaitForMessageBox("setup", kWait);
  ASSERT_NE(parserBox, nullptr);
  EXPECT_EQ(robot::MessageBoxText(parserBox), "Wrong device name specified");

  // The loader waits for this answer, so the splash stays up: look at it.
  robot::WindowQuery splashQuery;
  splashQuery.className = "#32770";
  splashQuery.title = "";  // the texts were not loaded when it took its caption
  HWND splash = bot.WaitForWindow(splashQuery, kWait);
  ASSERT_NE(splash, nullptr);
  ASSERT_TRUE(robot::MoveWindowTo(parserBox, 0, 0));
  const RECT rect = robot::RectOnScreen(splash);
  EXPECT_EQ(rect.left, (1024 - kPictureWidth) / 2);
  EXPECT_EQ(rect.top, (768 - kPictureHeight) / 2);
  EXPECT_EQ(rect.right - rect.left, kPictureWidth);
  EXPECT_EQ(rect.bottom - rect.top, kPictureHeight);
  const POINT client = robot::ClientOriginOnScreen(splash);
  // White shows the desktop; the rest is the splash colour above y = 360 of the
  // client area and black from there down. The screen settles once the splash
  // has painted and the area the message box left has been drawn again.
  struct Point {
    int x, y;
  } points[] = {{170, 150}, {130, 110}, {210, 190}, {60, 410}, {300, 415}, {20, 20},  {300, 100},
                {460, 40},  {100, 250}, {300, 340}, {30, 380}, {300, 385}, {460, 390}};
  auto expected = [&](const Point& p) {
    const int sx = rect.left + p.x, sy = rect.top + p.y;
    return InHole(p.x, p.y)      ? before.Pixel(sx, sy)
           : sy - client.y < 360 ? kSplashColour
                                 : RGB(0, 0, 0);
  };
  robot::Image screen;
  robot::WaitUntil(
      [&] {
        screen = robot::CaptureScreen();
        for (const Point& p : points) {
          if (screen.Pixel(rect.left + p.x, rect.top + p.y) != expected(p)) return false;
        }
        return true;
      },
      kWait, 50);
  SaveScreenshot(screen, "splash_shape_screen.bmp");
  SaveScreenshot(robot::CaptureWindow(splash), "splash_shape_window.bmp");
  for (const Point& p : points) {
    EXPECT_EQ(screen.Pixel(rect.left + p.x, rect.top + p.y), expected(p))
        << "picture point " << p.x << ", " << p.y;
  }

  // The loader's own message follows, then start-up's.
  robot::PostCommand(parserBox, IDOK);
  ASSERT_TRUE(robot::WaitUntilGone(parserBox, kWait));
  EXPECT_EQ(bot.AnswerMessageBox("setup", IDOK, kWait),
            "Error.\nSetup instructions not found.\nCannot run Setup.");
  EXPECT_TRUE(robot::WaitUntilGone(splash, kWait));
  EXPECT_EQ(bot.AnswerMessageBox("setup", IDOK, kWait), "Error.\n\nCannot run Setup.");
  ASSERT_TRUE(bot.WaitForExit(kWait));
}

}  // namespace
