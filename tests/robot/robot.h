#pragma once

// The robot: drives programs' windows under Wine and Xvfb the way a user would,
// for the end-to-end tests. It starts programs, finds their windows, reads what
// they show, clicks, types, answers message boxes and takes screenshots. Every
// wait is bounded, and every process it started ends with the robot.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace robot {

// A screenshot: 24-bit pixels, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgr;  // 3 bytes a pixel, blue first, no row padding

  COLORREF Pixel(int x, int y) const;  // RGB(); CLR_INVALID outside
  bool Save(const std::string& bmpPath) const;
};

Image CaptureScreen();
// The window's rectangle on the screen, as the screen shows it (what is on top
// of the window is in the picture too).
Image CaptureWindow(HWND window);

// Text, state and place of any window, also of another process.
std::string TextOf(HWND window);
std::string ClassOf(HWND window);
bool IsShown(HWND window);
RECT RectOnScreen(HWND window);
// Where the window's client area begins on the screen (its frame lies outside).
POINT ClientOriginOnScreen(HWND window);
int CheckState(HWND button);  // BST_UNCHECKED, BST_CHECKED
int ControlId(HWND window);
DWORD ProcessOf(HWND window);

// The direct children of a window, in Z order (the order of creation).
std::vector<HWND> ChildrenOf(HWND parent);
// A direct child by id, or by class and text (null: any).
HWND ChildById(HWND parent, int id);
HWND ChildByText(HWND parent, const char* className, const char* text);

// Input, as a user would give it: the mouse at screen coordinates and keys to
// whatever window has the focus.
void MoveMouse(int x, int y);
void ClickAt(int x, int y);
// A real click on the middle of a window, once nothing covers that point and its
// top-level window is in front; false when the point stays covered.
bool ClickOn(HWND window, DWORD timeoutMs = 3000);
void DragFromTo(int x0, int y0, int x1, int y1);
void PressKey(WORD virtualKey, bool shift = false, bool control = false);
void TypeText(const std::string& text);
// Messages to one window, when it is the window and not the focus that matters.
void PostClick(
    HWND button);  // BM_CLICK, posted: a button that opens a modal dialog must not block us
void PostCommand(HWND window, int id);
void PostKey(HWND window, WORD virtualKey);
void PostChar(HWND window, char c);
// Moves a top-level window (of any process) without sizing it or changing its Z order.
bool MoveWindowTo(HWND window, int x, int y);

struct WindowQuery {
  const char* className = nullptr;  // exact; null: any
  const char* title = nullptr;      // exact; null: any
  const char* titlePrefix = nullptr;
  DWORD process = 0;  // 0: any process
  bool visibleOnly = true;
};

// Top-level windows matching the query, in Z order.
std::vector<HWND> FindWindows(const WindowQuery& query);

// The text a message box shows.
std::string MessageBoxText(HWND box);
// Waits until the window is destroyed or hidden; false when it is still shown.
bool WaitUntilGone(HWND window, DWORD timeoutMs);

// Polls until fn returns true or the time is up.
template <class Fn>
bool WaitUntil(Fn fn, DWORD timeoutMs, DWORD pollMs = 20) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (fn()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(pollMs);
  }
}

class Robot {
 public:
  Robot() = default;
  ~Robot();  // ends every process still running
  Robot(const Robot&) = delete;
  Robot& operator=(const Robot&) = delete;

  // Starts program with arguments in folder (its current folder); the process id, 0 on failure.
  DWORD Start(const std::string& program, const std::string& arguments, const std::string& folder);
  // Waits for the last started process to end; false when it still runs.
  bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr);
  bool IsRunning() const;
  DWORD Process() const { return process_; }
  void EndAll();

  // The first top-level window of the started process matching the query, or null.
  HWND WaitForWindow(WindowQuery query, DWORD timeoutMs);
  // Waits for a message box ("#32770" with a static text) with this caption,
  // takes its text, presses the button and returns the text ("" when none came).
  std::string AnswerMessageBox(const char* caption, int buttonId, DWORD timeoutMs);
  // A message box of the started process with this caption, left open; null when none came.
  HWND WaitForMessageBox(const char* caption, DWORD timeoutMs);

 private:
  std::vector<PROCESS_INFORMATION> started_;
  DWORD process_ = 0;
};

// Wine maps the build's Unix paths to drive Z:.
std::string FromUnixPath(const std::string& unixPath);

}  // namespace robot
