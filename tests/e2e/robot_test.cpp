/*
 * Tests the robot itself against a small program that shows one Yes/No message box and exits with
 * the answer. The cases answer the box, read its window and pixels, click a button, and check that
 * a destroyed robot leaves no process running.
 */
#include <gtest/gtest.h>

#include "robot.h"

namespace {

const std::string kTarget = robot::FromUnixPath(ROBOT_TARGET_EXE);

TEST(Robot, AnswersAMessageBoxAndSeesTheProgramEnd) {
  robot::Robot bot;
  ASSERT_NE(bot.Start(kTarget, "Install now?", ""), 0u);
  EXPECT_EQ(bot.AnswerMessageBox("Robot target", IDYES, 10000), "Install now?");
  DWORD exitCode = 0;
  ASSERT_TRUE(bot.WaitForExit(10000, &exitCode));
  EXPECT_EQ(exitCode, static_cast<DWORD>(IDYES));
}

TEST(Robot, ReadsWindowsAndTakesScreenshotsOfThem) {
  robot::Robot bot;
  ASSERT_NE(bot.Start(kTarget, "", ""), 0u);
  robot::WindowQuery query;
  query.className = "#32770";
  HWND box = bot.WaitForWindow(query, 10000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(robot::TextOf(box), "Robot target");
  HWND no = robot::ChildByText(box, "Button", "&No");
  ASSERT_NE(no, nullptr);
  EXPECT_EQ(robot::ControlId(no), IDNO);
  EXPECT_TRUE(robot::IsShown(no));

  const robot::Image screen = robot::CaptureScreen();
  EXPECT_EQ(screen.width, GetSystemMetrics(SM_CXSCREEN));
  const robot::Image shot = robot::CaptureWindow(box);
  const RECT rect = robot::RectOnScreen(box);
  ASSERT_EQ(shot.width, rect.right - rect.left);
  // The screenshot of the window is the screen's pixels at the window's place.
  const int x = shot.width / 2, y = shot.height / 2;
  // Adds the window's corner to get screen coordinates: for a 200 by 100 window at 300, 200, shot
  // pixel 100, 50 is compared with screen pixel 400, 250.
  EXPECT_EQ(shot.Pixel(x, y), screen.Pixel(rect.left + x, rect.top + y));
  EXPECT_TRUE(shot.Save(std::string(SCREENSHOT_DIR) + "/robot_message_box.bmp"));

  // A real click on the No button ends the program with IDNO.
  ASSERT_TRUE(robot::ClickOn(no));
  DWORD exitCode = 0;
  // Kept in a variable so that a screenshot can be saved before the assertion leaves the test.
  const bool ended = bot.WaitForExit(10000, &exitCode);
  if (!ended) robot::CaptureScreen().Save(std::string(SCREENSHOT_DIR) + "/robot_click_missed.bmp");
  ASSERT_TRUE(ended);
  EXPECT_EQ(exitCode, static_cast<DWORD>(IDNO));
}

TEST(Robot, EndsEveryProcessItStarted) {
  HANDLE process = nullptr;
  {
    robot::Robot bot;
    const DWORD id = bot.Start(kTarget, "", "");
    ASSERT_NE(id, 0u);
    // The test's own handle keeps the process object available for waiting after the robot is
    // gone.
    process = OpenProcess(SYNCHRONIZE, FALSE, id);
    ASSERT_NE(process, nullptr);
    // Still running after 200 ms, so the end seen below is not the program finishing by itself at
    // once.
    EXPECT_EQ(WaitForSingleObject(process, 200), static_cast<DWORD>(WAIT_TIMEOUT));
  }
  EXPECT_EQ(WaitForSingleObject(process, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  CloseHandle(process);
}

}  // namespace
