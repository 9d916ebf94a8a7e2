// The distribution's own page viewer: shows an HTML page's text in a window of
// its own when the machine has no HTML handler fit for it (setup.exe starts it
// with the page's path). A window with a read-only text box; Escape closes it.
#include <windows.h>

#include <cstdio>
#include <string>

#include "html_text.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace {

const char kWindowClass[] = "PagelookWindow";
// Given to the text box when it is created; WindowProc finds the box by it, so no handle has to be
// shared.
constexpr int kTextId = 100;

// The command line without the program's own name.
std::string ArgumentOf(const char* line) {
  // The rest of the line is returned in one piece, quotes included, so a path with blanks is not
  // split. The program's name ends at its closing quote, or at the first blank or tab when
  // unquoted.
  const char* p = line;
  if (*p == '"') {
    ++p;
    while (*p && *p != '"') ++p;
    if (*p) ++p;
  } else {
    while (*p && *p != ' ' && *p != '\t') ++p;
  }
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// Appends the bytes unchanged. An empty file still counts as read; false means it could not be
// opened.
bool ReadPage(const std::string& path, std::string& html) {
  FILE* file = OpenFileStream(path, "rb");
  if (!file) return false;
  char block[16384];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) html.append(block, got);
  std::fclose(file);
  return true;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // The box is created with no size and gets its first one here, when the window is shown.
      MoveWindow(GetDlgItem(window, kTextId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      // The focus goes on to the box, so that the keys scroll the text.
      SetFocus(GetDlgItem(window, kTextId));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  char program[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, program, sizeof program);
  const std::string path =
      ResolvePageArgument(ArgumentOf(GetCommandLineA()), FolderOfPath(program));

  std::string html;
  if (!ReadPage(path, html)) {
    const std::string message = "Cannot open " + path + ".";
    MessageBoxA(nullptr, message.c_str(), "Page viewer", MB_OK | MB_ICONWARNING);
    return 1;
  }
  std::string title = HtmlTitle(html);
  // A page without a title, or with a blank one, is named after its file.
  if (title.empty()) title = NameOfPath(path);

  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A window class takes a system colour as its number plus one.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  HWND text = CreateWindowExA(
      WS_EX_CLIENTEDGE, "EDIT", HtmlToText(html).c_str(),
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 0, 0,
      window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)), instance, nullptr);
  SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message;
  // GetMessageA returns 0 for WM_QUIT and -1 for an error; both end the loop.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    // Caught before dispatch, because the key goes to the text box that has the focus and
    // WindowProc would not see it. DestroyWindow leads to WM_DESTROY, whose quit message ends the
    // loop.
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
      DestroyWindow(window);
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
