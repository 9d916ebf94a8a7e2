#pragma once

// Runs a wizard page the way the program does (modally, on the sample skin)
// in a thread of its own, while the test drives it with the robot from the
// test's thread as a user would: real clicks and keys, screenshots.

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/setup_app.h"
#include "modal_thread.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "resources/resource_config.h"
#include "robot.h"
#include "support/doubles.h"
#include "support/sample_menu.h"
#include "ui/skin_dialog_win.h"

namespace page_test {

// The sample skin's colours and the texts of its rscinfo.ini.
constexpr COLORREF kCaptionColour = RGB(0, 70, 140);
constexpr COLORREF kBarTopColour = RGB(30, 90, 170);
constexpr COLORREF kBackColour = RGB(90, 90, 90);
constexpr COLORREF kNextColour = RGB(40, 120, 60);
constexpr COLORREF kFinishColour = RGB(40, 80, 160);
constexpr COLORREF kCancelColour = RGB(160, 50, 50);
constexpr COLORREF kFocusFrameColour = RGB(255, 170, 0);
const char kPageTitle[] = "Handheld Suite Setup";
const char kCancelQuestion[] = "Do you really want to cancel Setup?";
constexpr DWORD kWait = 10000;

// The application object of the test program, with the sample skin loaded as
// the program would load its own: from rsc\ in the program's folder.
class SkinnedApp {
 public:
  static SkinnedApp& Get() {
    static SkinnedApp app;
    return app;
  }
  CSetupApp& App() { return *app_; }
  bool Loaded() const { return loaded_; }

 private:
  SkinnedApp() {
    app_ = std::make_unique<CSetupApp>();
    app_->m_strExeFolder = "Z:" + NativeToWindowsPath(SAMPLE_SKIN_DIR) + "\\";
    loaded_ = app_->m_config.Load();
    app_->m_rcWizard = CSetupApp::ComputeWizardRect(GetScreenSize());
  }
  std::unique_ptr<CSetupApp> app_;
  bool loaded_ = false;
};

// One page run: DoModal in a thread of its own, started at once.
class PageRun {
 public:
  explicit PageRun(CSkinDialog& page)
      : page_(page), thread_([&page] { return static_cast<int>(page.DoModal()); }) {
    robot::WaitUntil(
        [this] {
          HWND window = page_.m_hWnd;
          if (window && IsWindowVisible(window)) window_ = window;
          return window_ != nullptr || thread_.Ended();
        },
        kWait);
    Settle();
  }

  ~PageRun() {
    // A page the test left open is ended without its question.
    if (!thread_.Ended() && window_ && IsWindow(window_)) {
      page_.m_bConfirmCancel = false;
      PostMessageA(window_, WM_COMMAND, IDCANCEL, 0);
      for (HWND box : QuestionBoxes()) PostMessageA(box, WM_COMMAND, IDNO, 0);
    }
    if (thread_.WaitForResult(kWait) == robot::kStillRunning)
      ADD_FAILURE() << "the page did not end";
  }

  HWND Window() const { return window_; }

  // The page's result, once it has ended; robot::kStillRunning when it did not end in time.
  int WaitForResult(DWORD timeoutMs = kWait) { return thread_.WaitForResult(timeoutMs); }
  // True when the page is still open after a while (a key that should do nothing).
  bool StaysOpen(DWORD ms = 400) {
    Sleep(ms);
    return !thread_.Ended();
  }

  void Settle() { robot::Settle(window_); }

  HWND Control(int id) const { return GetDlgItem(window_, id); }
  // Moves the keyboard focus to a control, as Tab would.
  void FocusOn(HWND control) {
    SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    Settle();
  }
  // The window holding the keyboard focus in the page's thread.
  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &info);
    return info.hwndFocus;
  }

  // The cancel questions open in this process (message boxes, not the page).
  std::vector<HWND> QuestionBoxes() const { return robot::MessageBoxesOfThisProcess(window_); }
  // Waits for the cancel question, answers it, and gives its text and caption.
  bool AnswerQuestion(int answer, std::string* text = nullptr, std::string* caption = nullptr) {
    HWND box = nullptr;
    robot::WaitUntil(
        [&] {
          const std::vector<HWND> boxes = QuestionBoxes();
          box = boxes.empty() ? nullptr : boxes.front();
          return box != nullptr;
        },
        kWait);
    if (!box) return false;
    if (text) *text = robot::TextOf(GetDlgItem(box, 0xFFFF));
    if (caption) *caption = robot::TextOf(box);
    PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
    robot::WaitUntil([&] { return !IsWindow(box); }, kWait);
    Settle();
    return true;
  }

  // A point of the page's client area on the screen.
  POINT ScreenPoint(int x, int y) const {
    POINT point{x, y};
    ClientToScreen(window_, &point);
    return point;
  }
  void ClickClient(int x, int y) const {
    const POINT point = ScreenPoint(x, y);
    ClickScreen(point.x, point.y);
  }
  // The middle of a control, clicked with the real mouse.
  void ClickControl(HWND control) const {
    const RECT rect = robot::RectOnScreen(control);
    ClickScreen((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  }
  // The pointer is moved and the button pressed only once the pointer is
  // there, and each press and release carries its own place: under Wine a
  // press without one may land where the pointer was a moment before.
  static void MoveScreen(int x, int y) {
    robot::MoveMouse(x, y);
    robot::WaitUntil(
        [&] {
          POINT at{};
          GetCursorPos(&at);
          return at.x == x && at.y == y;
        },
        2000, 5);
  }
  static void Button(DWORD flags) {
    POINT at{};
    GetCursorPos(&at);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input.mi.dx = MulDiv(at.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
    input.mi.dy = MulDiv(at.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
    SendInput(1, &input, sizeof input);
    Sleep(30);
  }
  static void DragScreen(int x0, int y0, int x1, int y1) {
    MoveScreen(x0, y0);
    Button(MOUSEEVENTF_LEFTDOWN);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
      MoveScreen(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    Button(MOUSEEVENTF_LEFTUP);
  }
  void ClickScreen(int x, int y, DWORD down = MOUSEEVENTF_LEFTDOWN,
                   DWORD up = MOUSEEVENTF_LEFTUP) const {
    MoveScreen(x, y);
    Button(down);
    Button(up);
  }
  // A control's rectangle in the page's client coordinates.
  RECT ClientRectOf(HWND control) const {
    RECT rect = robot::RectOnScreen(control);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
  // A key to the page as the user presses it (the page must be in front).
  void Press(WORD key, bool shift = false, bool control = false) {
    SetForegroundWindow(window_);
    robot::PressKey(key, shift, control);
    Settle();
  }

  // The page's client area, as the screen shows it; pixel (x, y) is client (x, y).
  robot::Image Screenshot() {
    Settle();
    RECT client{};
    GetClientRect(window_, &client);
    const POINT origin = ScreenPoint(0, 0);
    const robot::Image screen = robot::CaptureScreen();
    robot::Image image;
    image.width = client.right;
    image.height = client.bottom;
    image.bgr.resize(static_cast<size_t>(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const COLORREF pixel = screen.Pixel(origin.x + x, origin.y + y);
        uint8_t* at = &image.bgr[(static_cast<size_t>(y) * image.width + x) * 3];
        at[0] = GetBValue(pixel);
        at[1] = GetGValue(pixel);
        at[2] = GetRValue(pixel);
      }
    }
    return image;
  }

 private:
  CSkinDialog& page_;
  robot::ModalThread thread_;
  HWND window_ = nullptr;
};

// The whole text of a window of this process, however long.
inline std::string FullText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], length + 1)));
  return text;
}

// The rows of a menu or list that are chosen, by index.
inline std::vector<int> Chosen(const std::vector<int32_t>& flags) {
  std::vector<int> rows;
  for (size_t i = 0; i < flags.size(); ++i) {
    if (flags[i]) rows.push_back(static_cast<int>(i));
  }
  return rows;
}

// The height of a line of the page font, as the page measures it.
inline int PageLineHeight() {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SIZE extent{};
  GetTextExtentPoint32A(dc, "hj", 2, &extent);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return extent.cy;
}

// A picture of the sample skin, read from its file as the test's own truth.
inline robot::Image SkinPicture(const char* file) {
  robot::Image image;
  const std::string path = "Z:" + NativeToWindowsPath(SAMPLE_SKIN_DIR) + "\\rsc\\" + file;
  HBITMAP bitmap = static_cast<HBITMAP>(
      LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!bitmap) return image;
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  image.width = info.bmWidth;
  image.height = info.bmHeight;
  image.bgr.resize(static_cast<size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const COLORREF pixel = GetPixel(dc, x, y);
      uint8_t* at = &image.bgr[(static_cast<size_t>(y) * image.width + x) * 3];
      at[0] = GetBValue(pixel);
      at[1] = GetGValue(pixel);
      at[2] = GetRValue(pixel);
    }
  }
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return image;
}

// Pixels of the screenshot at (left, top) + (x + dx, y + dy) that differ from
// the picture's (x, y), over the picture's columns from x0 and rows from y0.
inline int Mismatches(const robot::Image& shot, int left, int top, const robot::Image& picture,
                      int dx, int dy, int x0 = 0, int y0 = 0) {
  int differ = 0;
  for (int y = y0; y + dy < picture.height; ++y) {
    for (int x = x0; x + dx < picture.width; ++x) {
      if (shot.Pixel(left + x + dx, top + y + dy) != picture.Pixel(x, y)) ++differ;
    }
  }
  return differ;
}

// Where screenshots of the tests go, for a person to look at.
inline std::string ScreenshotPath(const std::string& name) {
  return std::string(SCREENSHOT_DIR) + "/" + name + ".bmp";
}

}  // namespace page_test
