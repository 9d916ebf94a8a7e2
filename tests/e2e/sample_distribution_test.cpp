#include <gtest/gtest.h>

#include <string>

#include "e2e/sample_copy.h"
#include "robot.h"
#include "support/temp_folder.h"

// The sample distribution as it ships, started as a user starts it: with the
// shipping build of setup.exe, with the Debug build the other tests use, and
// with the shipping build on a Windows that says it is XP; and its check.

namespace {

constexpr DWORD kWait = 20000;

// Where the splash picture of the sample is white (the desktop shows through),
// and where it is not, by its own drawing (examples/skin/draw_skin.sh).
constexpr int kPictureWidth = 440;
constexpr int kPictureHeight = 400;
constexpr COLORREF kSplashColour = RGB(236, 150, 32);

struct Point {
  int x, y;
  enum { kHole, kSplash, kBlack } shows;
};
const Point kSplashPoints[] = {
    {40, 56, Point::kSplash},  {400, 30, Point::kSplash}, {250, 300, Point::kSplash},
    {40, 120, Point::kSplash}, {220, 380, Point::kBlack}, {20, 370, Point::kBlack},
    {110, 128, Point::kHole},  {2, 2, Point::kHole},      {220, 355, Point::kHole},
    {330, 300, Point::kHole},  {438, 398, Point::kHole},
};

// Wine reports the Windows version an application asks for by its file name.
class WindowsVersionFor {
 public:
  WindowsVersionFor(const char* program, const char* version)
      : key_(std::string("Software\\Wine\\AppDefaults\\") + program) {
    HKEY opened = nullptr;
    if (RegCreateKeyA(HKEY_CURRENT_USER, key_.c_str(), &opened) == ERROR_SUCCESS) {
      set_ = RegSetValueExA(opened, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                            static_cast<DWORD>(strlen(version) + 1)) == ERROR_SUCCESS;
      RegCloseKey(opened);
    }
  }
  ~WindowsVersionFor() { RegDeleteKeyA(HKEY_CURRENT_USER, key_.c_str()); }
  bool Set() const { return set_; }

 private:
  std::string key_;
  bool set_ = false;
};

// Starts the distribution's setup.exe with -all (the prefix has no desktop
// installer), checks the splash at the pixels its picture fixes, and lets the
// run go on: it ends by itself, or, once the wizard follows the splash, its
// first page is closed again.
void RunsThroughTheSplash(const char* setupExe, const char* screenshot) {
  SampleDistribution distribution(setupExe);
  ASSERT_TRUE(distribution.Ready());
  const robot::Image before = robot::CaptureScreen();
  robot::Robot bot;
  ASSERT_NE(bot.Start(distribution.Program(), "-all", distribution.Folder()), 0u);

  robot::WindowQuery splashQuery;
  splashQuery.className = "#32770";
  HWND splash = bot.WaitForWindow(splashQuery, kWait);
  ASSERT_NE(splash, nullptr);
  // Centred on the screen once it has been placed.
  RECT rect{};
  EXPECT_TRUE(robot::WaitUntil(
      [&] {
        rect = robot::RectOnScreen(splash);
        return rect.left == (1024 - kPictureWidth) / 2 && rect.top == (768 - kPictureHeight) / 2;
      },
      kWait));
  EXPECT_EQ(rect.right - rect.left, kPictureWidth);
  EXPECT_EQ(rect.bottom - rect.top, kPictureHeight);
  auto expected = [&](const Point& p) {
    return p.shows == Point::kHole     ? before.Pixel(rect.left + p.x, rect.top + p.y)
           : p.shows == Point::kSplash ? kSplashColour
                                       : RGB(0, 0, 0);
  };
  // The splash stays at least half a second: long enough to be seen painted.
  robot::Image screen;
  const bool painted = robot::WaitUntil(
      [&] {
        screen = robot::CaptureScreen();
        for (const Point& p : kSplashPoints) {
          if (screen.Pixel(rect.left + p.x, rect.top + p.y) != expected(p)) return false;
        }
        return true;
      },
      kWait, 30);
  EXPECT_TRUE(painted) << "the splash never showed its shape and colours";
  screen.Save(std::string(SCREENSHOT_DIR) + "/" + screenshot);
  for (const Point& p : kSplashPoints) {
    EXPECT_EQ(screen.Pixel(rect.left + p.x, rect.top + p.y), expected(p))
        << "picture point " << p.x << ", " << p.y;
  }
  ASSERT_TRUE(robot::WaitUntilGone(splash, kWait));

  // No message came: every script of the sample was read.
  robot::WindowQuery pageQuery;
  pageQuery.className = "#32770";
  HWND page = nullptr;
  robot::WaitUntil(
      [&] {
        if (!bot.IsRunning()) return true;
        for (HWND window : robot::FindWindows(pageQuery)) {
          if (robot::ProcessOf(window) != bot.Process()) continue;
          EXPECT_EQ(GetDlgItem(window, 0xFFFF), nullptr) << robot::MessageBoxText(window);
          page = window;
        }
        return page != nullptr;
      },
      kWait);
  if (page) {
    EXPECT_EQ(robot::TextOf(page), "Tessera Pocket Suite Setup");
    robot::PostCommand(page, IDCANCEL);
    // The question has the page's caption too: it is the window with a text.
    HWND question = nullptr;
    robot::WaitUntil(
        [&] {
          for (HWND window : robot::FindWindows(pageQuery)) {
            if (window != page && robot::ProcessOf(window) == bot.Process() &&
                GetDlgItem(window, 0xFFFF)) {
              question = window;
            }
          }
          return question != nullptr;
        },
        kWait);
    ASSERT_NE(question, nullptr);
    robot::PostCommand(question, IDYES);
  }
  DWORD exitCode = 1;
  ASSERT_TRUE(bot.WaitForExit(kWait, &exitCode));
  EXPECT_EQ(exitCode, 0u);
}

TEST(SampleDistribution, TheShippingBuildShowsTheSplashAndReadsEveryScript) {
  RunsThroughTheSplash(SETUP_PRODUCT_EXE, "sample_splash_product.bmp");
}

TEST(SampleDistribution, TheDebugBuildDoesTheSame) {
  RunsThroughTheSplash(SETUP_EXE, "sample_splash_debug.bmp");
}

TEST(SampleDistribution, TheShippingBuildRunsOnWindowsXP) {
  WindowsVersionFor xp("setup.exe", "winxp");
  ASSERT_TRUE(xp.Set());
  RunsThroughTheSplash(SETUP_PRODUCT_EXE, "sample_splash_xp.bmp");
}

// The paths of a report, with the distribution's folder as "<dist>" and
// forward slashes, so that the reports of both systems can be set side by side.
std::string Normalised(std::string report, const std::string& distribution) {
  for (size_t at; (at = report.find(distribution)) != std::string::npos;) {
    report.replace(at, distribution.size(), "<dist>");
  }
  for (char& c : report) {
    if (c == '\\') c = '/';
  }
  return report;
}

TEST(SampleDistribution, CheckAllWritesTheReportThatSetuptoolCheckWrites) {
  // Run from another folder, as the report goes to the current one.
  TempFolder current;
  const std::string distribution = robot::FromUnixPath(SAMPLE_DISTRIBUTION_DIR);
  robot::Robot bot;
  ASSERT_NE(bot.Start(distribution + "\\setup.exe", "-check -all", current.Path()), 0u);
  DWORD exitCode = 1;
  ASSERT_TRUE(bot.WaitForExit(60000, &exitCode));
  EXPECT_EQ(exitCode, 0u);

  const std::string ours = Normalised(ReadWholeFile(current.Join("report.txt")), distribution);
  const std::string reference =
      Normalised(ReadWholeFile(robot::FromUnixPath(SAMPLE_CHECK_REPORT)), SAMPLE_DISTRIBUTION_DIR);
  ASSERT_FALSE(reference.empty());
  EXPECT_EQ(ours, reference);
  size_t menus = 0;
  for (size_t at = 0; (at = ours.find("\r\nAll OK.\r\n", at)) != std::string::npos; ++at) ++menus;
  EXPECT_EQ(menus, 2u * 4 * 7);
}

}  // namespace
