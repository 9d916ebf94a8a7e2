/*
 * Checks the system-backed window, environment and thread services, the first two side by side
 * with their doubles. AskAbout puts one list of questions to either desktop, and the environment
 * test compares result and text call by call. The thread test uses the system alone: the started
 * thread and the test share three atomics, and the thread empties its own slot.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/desktop_windows.h"
#include "platform/environment.h"
#include "platform/thread.h"
#include "support/install_doubles.h"

// The Win32 edges of the installer's seams, and their doubles asked the same
// questions: where a double answers, the system answers alike.

namespace {

struct Visited {
  WindowHandle wanted;
  bool seen = false;
};

// Answers false once the wanted window has come up, which ends the visit; true asks for the next
// one.
bool Look(WindowHandle window, void* argument) {
  auto* visited = static_cast<Visited*>(argument);
  if (window == visited->wanted) visited->seen = true;
  return !visited->seen;
}

// The questions the watchers ask, of a window titled title with one button.
void AskAbout(DesktopWindows& desktop, WindowHandle window, const char* what) {
  Visited visited{window};
  desktop.VisitTopLevel(Look, &visited);
  EXPECT_TRUE(visited.seen) << what;
  EXPECT_EQ(desktop.GetText(window, 256), "EPOC Install") << what;
  EXPECT_EQ(desktop.GetText(window, 5), "EPOC") << what << ": the buffer holds its zero";
  // Class and text match in any case, accented letters of code page 1252 too.
  EXPECT_NE(desktop.FindChild(window, "Button", "&Programm hinzuf\xFCgen"), nullptr) << what;
  EXPECT_NE(desktop.FindChild(window, "BUTTON", "&PROGRAMM HINZUF\xDCGEN"), nullptr) << what;
  // Class and text must match in full: another class, a plain u for the accented one, or only the
  // beginning of the text finds nothing.
  EXPECT_EQ(desktop.FindChild(window, "Static", "&Programm hinzuf\xFCgen"), nullptr) << what;
  EXPECT_EQ(desktop.FindChild(window, "Button", "&Programm hinzufugen"), nullptr) << what;
  EXPECT_EQ(desktop.FindChild(window, "Button", "&Programm"), nullptr) << what;
}

TEST(DesktopWindowsEdge, AnswersAsItsDoubleDoes) {
  HWND window = CreateWindowExA(0, "STATIC", "EPOC Install", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(CreateWindowExA(0, "BUTTON", "&Programm hinzuf\xFCgen", WS_CHILD, 0, 0, 100, 20, window,
                            nullptr, nullptr, nullptr),
            nullptr);
  AskAbout(DesktopWindows::Default(), window, "system");
  FakeDesktop fake;
  AskAbout(fake, fake.Add("EPOC Install", {{"Button", "&Programm hinzuf\xFCgen"}}), "double");

  // Sent rather than posted: this thread runs no message loop here, and the window must be gone
  // when the call returns.
  DesktopWindows::Default().Send(window, WINDOW_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window)) << "WM_CLOSE did not close it";
  EXPECT_EQ(DesktopWindows::Default().GetText(window, 256), "") << "a window that is gone";
}

TEST(EnvironmentEdge, ExpandsAsItsDoubleDoes) {
  SetEnvironmentVariableA("SETUP_TEST_FOLDER", "C:\\Some Folder");
  FakeEnvironment fake;
  fake.variables["SETUP_TEST_FOLDER"] = "C:\\Some Folder";
  // "C:\Some Folder" is 14 characters, so with its closing zero it just fits 15 and not 14;
  // "plain" fits 6 exactly.
  struct Case {
    const char* text;
    size_t buffer;
  } cases[] = {
      {"%SETUP_TEST_FOLDER%\\games", 260}, {"%SETUP_TEST_UNDEFINED%\\x", 260},
      {"100% %SETUP_TEST_FOLDER%", 260},   {"%SETUP_TEST_FOLDER%", 15},
      {"%SETUP_TEST_FOLDER%", 14},         {"plain", 6},
  };
  for (const Case& c : cases) {
    std::string system = "unset", doubled = "unset";
    const uint32_t systemResult = Environment::Default().Expand(c.text, c.buffer, system);
    EXPECT_EQ(fake.Expand(c.text, c.buffer, doubled), systemResult) << c.text << " / " << c.buffer;
    EXPECT_EQ(doubled, system) << c.text << " / " << c.buffer;
  }
  SetEnvironmentVariableA("SETUP_TEST_FOLDER", nullptr);
}

std::atomic<ThreadHandle> g_slot{nullptr};
std::atomic<bool> g_sawHandle{false};
std::atomic<bool> g_ended{false};

uint32_t CheckSlot(void* argument) {
  g_sawHandle = g_slot.load() != nullptr && argument == &g_slot;
  // Takes the handle and empties the slot in one step, so that it is closed only once.
  const ThreadHandle self = g_slot.exchange(nullptr);
  if (self) Threads::Default().Close(self);
  // Set last, since the test reads the other results only after seeing it.
  g_ended = true;
  return 0;
}

TEST(ThreadsEdge, TheHandleIsInItsSlotBeforeTheThreadRuns) {
  // Repeated because a handle stored too late could go unnoticed in a single run. Each run waits
  // at most 500 x 10 ms, about five seconds.
  for (int run = 0; run < 20; ++run) {
    g_ended = false;
    g_sawHandle = false;
    ASSERT_TRUE(Threads::Default().Start(CheckSlot, &g_slot, g_slot));
    for (int wait = 0; wait < 500 && !g_ended; ++wait) Sleep(10);
    ASSERT_TRUE(g_ended);
    EXPECT_TRUE(g_sawHandle) << "run " << run;
    EXPECT_EQ(g_slot.load(), nullptr);
  }
}

}  // namespace
