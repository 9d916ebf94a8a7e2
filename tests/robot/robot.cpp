/*
 * Drives windows from outside: it finds them by enumeration, reads them with messages that time
 * out, and acts on them by synthetic input or posted messages. Clicks and keys from SendInput go
 * wherever the pointer or focus is, so ClickOn first raises the window and waits until its middle
 * is uncovered, while the Post functions name their window and return at once. Robot holds the
 * process handles it opened until EndAll closes them, and the id of the last started process
 * narrows its window searches. Pictures are copied from the screen into unpadded, top-down rows,
 * which Save turns into the padded, bottom-up rows of a BMP.
 */
#include "robot.h"

#include <cstdio>

namespace robot {

COLORREF Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
  // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27: blue at 27, green at 28, red
  // at 29.
  const size_t at = (static_cast<size_t>(y) * width + x) * 3;
  return RGB(bgr[at + 2], bgr[at + 1], bgr[at]);
}

bool Image::Save(const std::string& path) const {
  // BMP rows end on a multiple of 4 bytes: a width of 5 needs 15 bytes and takes (15 + 3) & ~3 =
  // 16.
  const int rowBytes = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;  // bottom-up, as BMP files usually are
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = static_cast<DWORD>(rowBytes) * height;
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + info.biSizeImage;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  std::fwrite(&file, sizeof file, 1, out);
  std::fwrite(&info, sizeof info, 1, out);
  // Only the first width * 3 bytes are overwritten for each row, so the padding stays zero.
  std::vector<uint8_t> row(static_cast<size_t>(rowBytes), 0);
  // The positive biHeight promises the bottom row first, so the top-down image is written
  // backwards.
  for (int y = height - 1; y >= 0; --y) {
    std::copy(bgr.begin() + static_cast<ptrdiff_t>(y) * width * 3,
              bgr.begin() + static_cast<ptrdiff_t>(y + 1) * width * 3, row.begin());
    std::fwrite(row.data(), 1, row.size(), out);
  }
  // Closing writes out what the stream still buffers, so a failure at that point counts too.
  return std::fclose(out) == 0;
}

namespace {

// Gives an image of width and height 0 when the rectangle is empty or no bitmap can be made; Pixel
// then answers CLR_INVALID everywhere.
Image Capture(int left, int top, int width, int height) {
  Image image;
  if (width <= 0 || height <= 0) return image;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first in memory, the order Image keeps, so rows can be
  // copied without flipping.
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (section && bits) {
    HGDIOBJ old = SelectObject(memory, section);
    // CAPTUREBLT brings layered windows into the picture as well.
    BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY | CAPTUREBLT);
    // GDI may batch its calls; the copy must have finished before the bitmap's memory is read
    // directly.
    GdiFlush();
    const int rowBytes = (width * 3 + 3) & ~3;
    image.width = width;
    image.height = height;
    image.bgr.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(bits) + static_cast<size_t>(y) * rowBytes;
      std::copy(row, row + width * 3, image.bgr.begin() + static_cast<ptrdiff_t>(y) * width * 3);
    }
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(memory, old);
  }
  if (section) DeleteObject(section);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return image;
}

// x and y count only with MOUSEEVENTF_ABSOLUTE; otherwise the event happens where the pointer is.
void SendMouse(DWORD flags, int x = 0, int y = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    // Absolute positions are in 1/65536 of the screen.
    input.mi.dx = MulDiv(x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
    // The 1 added makes up for rounding down on the way back to pixels. On a screen 768 high, y =
    // 100 becomes 8533, which scales back to 99.99 and would land on 99; 8534 gives 100.
    input.mi.dy = MulDiv(y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
  }
  SendInput(1, &input, sizeof input);
}

void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

}  // namespace

Image CaptureScreen() {
  return Capture(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

Image CaptureWindow(HWND window) {
  const RECT rect = RectOnScreen(window);
  return Capture(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// Waits up to 2 seconds for the window's answer. The buffer starts empty, and longer texts are cut
// to 1023 characters.
std::string TextOf(HWND window) {
  char text[1024] = "";
  // WM_GETTEXT crosses processes; GetWindowText would not read another's controls.
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 2000, nullptr);
  return text;
}

std::string ClassOf(HWND window) {
  char name[256] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

bool IsShown(HWND window) { return IsWindowVisible(window) != FALSE; }

RECT RectOnScreen(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

POINT ClientOriginOnScreen(HWND window) {
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return origin;
}

int CheckState(HWND button) {
  // Starts as BST_UNCHECKED, the value reported if the button gives no answer.
  DWORD_PTR state = 0;
  SendMessageTimeoutA(button, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
  return static_cast<int>(state);
}

int ControlId(HWND window) { return GetDlgCtrlID(window); }

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

HWND ChildById(HWND parent, int id) { return GetDlgItem(parent, id); }

HWND ChildByText(HWND parent, const char* className, const char* text) {
  for (HWND child : ChildrenOf(parent)) {
    // The class is compared first because reading the text means waiting on the window's own
    // thread.
    if (className && ClassOf(child) != className) continue;
    if (text && TextOf(child) != text) continue;
    return child;
  }
  return nullptr;
}

void MoveMouse(int x, int y) {
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
  Sleep(20);
}

// Each press and release carries the position too: a button event alone may be
// taken where the pointer was a moment before.
void ClickAt(int x, int y) {
  MoveMouse(x, y);
  SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
  Sleep(30);
  SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
}

bool ClickOn(HWND window, DWORD timeoutMs) {
  const RECT rect = RectOnScreen(window);
  const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  // Only a top-level window can be brought to the front, hence the root ancestor of a control.
  SetForegroundWindow(GetAncestor(window, GA_ROOT));
  // The point must belong to this very window: a child of it lying over the middle also counts as
  // covering.
  const bool reachable = WaitUntil([&] { return WindowFromPoint(middle) == window; }, timeoutMs);
  if (!reachable) return false;
  ClickAt(middle.x, middle.y);
  return true;
}

void DragFromTo(int x0, int y0, int x1, int y1) {
  MoveMouse(x0, y0);
  SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x0, y0);
  Sleep(50);
  const int steps = 10;
  for (int i = 1; i <= steps; ++i) {
    // Multiplying before dividing keeps the path even and its end exact: from 10 to 35 the first
    // step is 10 + 25 / 10 = 12 and the tenth is 35.
    MoveMouse(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    Sleep(20);
  }
  SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x1, y1);
  Sleep(50);
}

void PressKey(WORD key, bool shift, bool control) {
  if (shift) SendKey(VK_SHIFT, false);
  if (control) SendKey(VK_CONTROL, false);
  SendKey(key, false);
  SendKey(key, true);
  // Modifiers are released after the key, so that they are still down for its whole press.
  if (control) SendKey(VK_CONTROL, true);
  if (shift) SendKey(VK_SHIFT, true);
}

void TypeText(const std::string& text) {
  for (char c : text) {
    // The low byte is the virtual key, the high byte the modifiers: on a US layout 'A' gives
    // 0x0141, key 0x41 with Shift. Characters the layout cannot type give -1 and are skipped.
    const SHORT code = VkKeyScanA(c);
    if (code == -1) continue;
    PressKey(LOBYTE(code), (HIBYTE(code) & 1) != 0, (HIBYTE(code) & 2) != 0);
  }
}

void PostClick(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

void PostCommand(HWND window, int id) {
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

void PostKey(HWND window, WORD key) {
  PostMessageA(window, WM_KEYDOWN, key, 1);
  // The top two bits say that the key was down and is now being released; the low bits are a
  // repeat count of 1.
  PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

void PostChar(HWND window, char c) {
  // Without the cast a character such as 0xE9 would be sign-extended where char is signed.
  PostMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
}

bool MoveWindowTo(HWND window, int x, int y) {
  return SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) !=
         FALSE;
}

namespace {
// Carries the query and the result list through the callback's single parameter; both outlive the
// enumeration, since EnumWindows returns only after the last callback.
struct Search {
  const WindowQuery* query;
  std::vector<HWND>* found;
};

// Returns TRUE for rejected windows too, since FALSE would stop the enumeration. The title is
// tested last because fetching it may take up to 2 seconds for a window that does not respond.
BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter) {
  const Search& search = *reinterpret_cast<Search*>(parameter);
  const WindowQuery& query = *search.query;
  if (query.visibleOnly && !IsWindowVisible(window)) return TRUE;
  if (query.process && ProcessOf(window) != query.process) return TRUE;
  if (query.className && ClassOf(window) != query.className) return TRUE;
  if (query.title || query.titlePrefix) {
    const std::string title = TextOf(window);
    if (query.title && title != query.title) return TRUE;
    if (query.titlePrefix && title.compare(0, strlen(query.titlePrefix), query.titlePrefix) != 0)
      return TRUE;
  }
  search.found->push_back(window);
  return TRUE;
}
}  // namespace

std::vector<HWND> FindWindows(const WindowQuery& query) {
  std::vector<HWND> found;
  Search search{&query, &found};
  EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&search));
  return found;
}

Robot::~Robot() { EndAll(); }

DWORD Robot::Start(const std::string& program, const std::string& arguments,
                   const std::string& folder) {
  // The quotes keep a program path with spaces together as the first argument.
  std::string line = "\"" + program + "\"";
  if (!arguments.empty()) line += " " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
    return 0;
  }
  // The handles now belong to started_ and stay open until EndAll, even after the process has
  // ended.
  started_.push_back(info);
  process_ = info.dwProcessId;
  return process_;
}

// True as well when nothing was started. exitCode is written only when the process has ended.
bool Robot::WaitForExit(DWORD timeoutMs, DWORD* exitCode) {
  if (started_.empty()) return true;
  const PROCESS_INFORMATION& last = started_.back();
  if (WaitForSingleObject(last.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
  if (exitCode) GetExitCodeProcess(last.hProcess, exitCode);
  return true;
}

bool Robot::IsRunning() const {
  return !started_.empty() && WaitForSingleObject(started_.back().hProcess, 0) == WAIT_TIMEOUT;
}

void Robot::EndAll() {
  for (PROCESS_INFORMATION& info : started_) {
    if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(info.hProcess, 99);
      // Termination is asynchronous, so this gives the process up to 5 seconds to be really gone.
      WaitForSingleObject(info.hProcess, 5000);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
  started_.clear();
}

HWND Robot::WaitForWindow(WindowQuery query, DWORD timeoutMs) {
  // Before any start process_ is 0 too, and the search then covers all processes.
  if (!query.process) query.process = process_;
  HWND found = nullptr;
  WaitUntil(
      [&] {
        const std::vector<HWND> windows = FindWindows(query);
        found = windows.empty() ? nullptr : windows.front();
        return found != nullptr;
      },
      timeoutMs);
  return found;
}

HWND Robot::WaitForMessageBox(const char* caption, DWORD timeoutMs) {
  WindowQuery query;
  query.className = "#32770";
  query.title = caption;
  return WaitForWindow(query, timeoutMs);
}

std::string MessageBoxText(HWND box) { return TextOf(ChildById(box, 0xFFFF)); }

bool WaitUntilGone(HWND window, DWORD timeoutMs) {
  return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, timeoutMs);
}

std::string Robot::AnswerMessageBox(const char* caption, int buttonId, DWORD timeoutMs) {
  HWND box = WaitForMessageBox(caption, timeoutMs);
  if (!box) return "";
  // The text has to be read before the button is pressed, as the box is destroyed with its
  // controls.
  const std::string text = MessageBoxText(box);
  PostCommand(box, buttonId);
  WaitUntil([&] { return !IsWindow(box); }, timeoutMs);
  return text;
}

std::string FromUnixPath(const std::string& unixPath) {
  // For example, "/tmp/a" becomes "Z:\tmp\a".
  std::string path = "Z:" + unixPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

}  // namespace robot
