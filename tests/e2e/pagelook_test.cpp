/*
 * Starts the page viewer as a real process and checks what it shows for a page that exists and for
 * one that does not. Each test builds its own Distribution, reads the viewer's window or message
 * box through the robot, and waits for the exit code.
 */
#include <gtest/gtest.h>

#include "robot.h"
#include "support/temp_folder.h"

namespace {

const std::string kViewer = robot::FromUnixPath(PAGELOOK_EXE);

// The viewer in a distribution's rsc\ folder, as the launcher finds it there.
struct Distribution {
  TempFolder folder;
  std::string viewer;
  Distribution() {
    folder.MakeSubfolder("rsc");
    viewer = folder.Join("rsc\\pagelook.exe");
    CopyFileA(kViewer.c_str(), viewer.c_str(), FALSE);
    folder.Write("english\\PALM\\docs\\manual.htm",
                 "<html><head><title>The manual</title></head><body><h1>Chess</h1>"
                 "<p>Move the pieces &amp; win.</p></body></html>");
  }
};

TEST(PageViewer, ShowsTheTextOfThePageItIsGiven) {
  Distribution distribution;
  robot::Robot bot;
  // As the launcher hands it over: relative to the viewer's folder, quoted.
  ASSERT_NE(bot.Start(distribution.viewer, "\"..\\english\\PALM\\docs\\manual.htm\"", ""), 0u);
  robot::WindowQuery query;
  query.className = "PagelookWindow";
  HWND window = bot.WaitForWindow(query, 10000);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(robot::TextOf(window), "The manual");
  HWND text = robot::ChildById(window, 100);
  ASSERT_NE(text, nullptr);
  // Heading and paragraph come out as plain text with an empty line between them, and the entity
  // as a bare ampersand; the title appears only in the caption.
  EXPECT_EQ(robot::TextOf(text), "Chess\r\n\r\nMove the pieces & win.");
  robot::CaptureWindow(window).Save(std::string(SCREENSHOT_DIR) + "/pagelook.bmp");
  // The key goes to the text control, not to the window around it, and must still end the viewer.
  robot::PostKey(text, VK_ESCAPE);
  DWORD exitCode = 1;
  ASSERT_TRUE(bot.WaitForExit(10000, &exitCode));
  EXPECT_EQ(exitCode, 0u);
}

TEST(PageViewer, SaysSoWhenThePageIsMissing) {
  Distribution distribution;
  robot::Robot bot;
  ASSERT_NE(bot.Start(distribution.viewer, "..\\english\\PALM\\docs\\gone.htm", ""), 0u);
  const std::string text = bot.AnswerMessageBox("Page viewer", IDOK, 10000);
  EXPECT_EQ(text, "Cannot open " +
                      distribution.folder.Join("rsc\\..\\english\\PALM\\docs\\gone.htm") + ".");
  // Preset to something other than the expected 1.
  DWORD exitCode = 0;
  ASSERT_TRUE(bot.WaitForExit(10000, &exitCode));
  EXPECT_EQ(exitCode, 1u);
}

}  // namespace
