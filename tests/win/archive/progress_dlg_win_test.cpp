#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "archive/apk_extract.h"
#include "archive/progress_dlg_win.h"
#include "menu/menu_parser.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/progress.h"
#include "resource.h"
#include "support/apk_fixtures.h"
#include "support/doubles.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"

namespace {

std::string WindowText(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::pair<int, int> BarRange(HWND dialog) {
  PBRANGE range{};
  SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
  return {range.iLow, range.iHigh};
}

int BarPos(HWND dialog) {
  return static_cast<int>(SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0));
}

TEST(CProgressDlg, ShowsItselfWithTheCaptionOfItsTitle) {
  struct Case {
    std::string title;
    bool hideCancel;
    std::string caption;
  } cases[] = {{"", true, "Setup 1.60"}, {"Demo Suite Setup", false, "Demo Suite Setup"}};
  for (const Case& c : cases) {
    uint8_t running = 1;
    CProgressDlg dialog(&running, c.hideCancel, c.title);
    ASSERT_TRUE(IsWindow(dialog.m_hWnd));
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(WindowText(dialog.m_hWnd), c.caption);
    EXPECT_EQ(IsWindowVisible(dialog.GetDlgItem(IDCANCEL)) != FALSE, !c.hideCancel);
    EXPECT_EQ(GetParent(dialog.m_hWnd), nullptr);
  }
}

TEST(CProgressDlg, SetsTheTextTheRangeAndThePosition) {
  uint8_t running = 1;
  CProgressDlg dialog(&running, true, "");
  dialog.SetText("Unpacking APK files...", 0, 100);
  dialog.SetPos(42);
  EXPECT_EQ(WindowText(dialog.GetDlgItem(IDC_PROGRESS_TEXT)), "Unpacking APK files...");
  EXPECT_EQ(BarRange(dialog.m_hWnd), std::make_pair(0, 100));
  EXPECT_EQ(BarPos(dialog.m_hWnd), 42);
  // The bar keeps its range in 16 bits.
  dialog.SetText("Reading", 3, 65536 + 700);
  EXPECT_EQ(BarRange(dialog.m_hWnd), std::make_pair(3, 700));
}

TEST(CProgressDlg, CancelAndEscapeOnlyClearTheFlag) {
  uint8_t running = 1;
  CProgressDlg dialog(&running, false, "");
  SendMessageA(dialog.GetDlgItem(IDCANCEL), BM_CLICK, 0, 0);
  EXPECT_EQ(running, 0);
  EXPECT_TRUE(dialog.IsWindowVisible());

  running = 1;
  PostMessageA(dialog.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(dialog.PumpMessages());
  EXPECT_EQ(running, 0);
  EXPECT_TRUE(IsWindow(dialog.m_hWnd));
  EXPECT_TRUE(dialog.IsWindowVisible());
}

// OK has no place on this window: neither Enter nor IDOK from the dialog
// manager may take it away while the work goes on, nor ask to cancel. Escape
// asks to cancel and leaves it open, whether its Cancel button shows or not.
TEST(CProgressDlg, EnterAndOkLeaveItOpenAndEscapeOnlyAsksToCancel) {
  struct Key {
    const char* name;
    UINT message;
    WPARAM wParam;
    uint8_t running;  // the flag afterwards
  } keys[] = {
      {"Enter", WM_KEYDOWN, VK_RETURN, 1},
      {"IDOK", WM_COMMAND, IDOK, 1},
      {"Escape", WM_KEYDOWN, VK_ESCAPE, 0},
  };
  for (bool hideCancel : {false, true}) {
    for (const Key& key : keys) {
      SCOPED_TRACE(std::string(key.name) + (hideCancel ? ", Cancel hidden" : ", Cancel shown"));
      uint8_t running = 1;
      CProgressDlg dialog(&running, hideCancel, "");
      // The focus on the window itself: Enter is then the dialog's OK, as the
      // dialog manager gives it when no button is pressed.
      SetFocus(dialog.m_hWnd);
      PostMessageA(dialog.m_hWnd, key.message, key.wParam, 0);
      EXPECT_TRUE(dialog.PumpMessages());
      EXPECT_EQ(running, key.running);
      ASSERT_TRUE(IsWindow(dialog.m_hWnd));
      EXPECT_TRUE(dialog.IsWindowVisible());
    }
  }
}

// Counts the idle calls; busy for the first three.
class IdleApp : public CWinApp {
 public:
  int OnIdle(long count) override {
    counts.push_back(count);
    return count < 2;
  }
  std::vector<long> counts;
};

// A window of the thread that answers private messages.
class Listener : public CDialog {
 public:
  Listener() : CDialog(IDD_PROGRESS) {}
  int received = 0;

 protected:
  bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT&) override {
    if (message != WM_APP + 5) return false;
    ++received;
    return true;
  }
};

TEST(CProgressDlg, PumpsTheThreadsMessagesThenIdles) {
  IdleApp app;
  uint8_t running = 1;
  CProgressDlg dialog(&running, true, "");
  Listener listener;
  ASSERT_TRUE(listener.Create());
  PostMessageA(listener.m_hWnd, WM_APP + 5, 0, 0);
  PostMessageA(listener.m_hWnd, WM_APP + 5, 0, 0);
  EXPECT_TRUE(dialog.PumpMessages());
  EXPECT_EQ(listener.received, 2);
  EXPECT_EQ(app.counts, (std::vector<long>{0, 1, 2}));
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_APP, WM_APP + 10, PM_NOREMOVE));
}

TEST(CProgressDlg, PutsTheQuitMessageBack) {
  uint8_t running = 1;
  CProgressDlg dialog(&running, true, "");
  PostQuitMessage(3);
  EXPECT_FALSE(dialog.PumpMessages());
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 0u);
}

TEST(ProgressWindows, TheWindowsBuildGivesTheRealWindow) {
  uint8_t running = 1;
  HWND window = nullptr;
  {
    std::unique_ptr<ProgressWindow> progress =
        CreateProgressWindow(&running, false, "Seam Caption");
    ASSERT_NE(progress, nullptr);
    window = FindWindowA(nullptr, "Seam Caption");
    ASSERT_NE(window, nullptr);
    progress->SetText("busy", 0, 10);
    progress->SetPos(4);
    EXPECT_EQ(BarPos(window), 4);
    EXPECT_TRUE(progress->PumpMessages());
  }
  EXPECT_FALSE(IsWindow(window));
}

// What a progress window of this thread showed just before it went.
struct SeenWindow {
  std::string caption;
  std::pair<int, int> range;
  bool cancelVisible = false;
};
std::vector<SeenWindow> g_seen;

LRESULT CALLBACK WatchDestruction(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (GetDlgItem(window, IDC_PROGRESS_BAR)) {
      g_seen.push_back({WindowText(window), BarRange(window),
                        IsWindowVisible(GetDlgItem(window, IDCANCEL)) != 0});
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(ProgressWindows, TheMenuReaderShowsTheRealWindow) {
  TempFolder folder;
  const std::string path = folder.Write(
      "PALM.mnu", "PALM\n2\nDemo Suite\n1.0\n-\nMENU 0 1\nQUIT\nq\nMENU 1 1\nQUIT\nq\nEND\n");
  g_seen.clear();
  HHOOK hook = SetWindowsHookExA(WH_CBT, WatchDestruction, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  g_strProgressCaption = "Demo Suite Setup";
  std::unique_ptr<MenuScript> script;
  int32_t result;
  {
    StderrCapture quiet;
    result = ParseMenuScript(path, script, false, true);
  }
  g_strProgressCaption.clear();
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(result, PARSE_OK);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].caption, "Demo Suite Setup");
  EXPECT_EQ(g_seen[0].range, std::make_pair(0, 2));
  EXPECT_TRUE(g_seen[0].cancelVisible);
}

// The screen as a 24-bit bitmap file, for a person to look at.
bool SaveScreen(const std::string& path) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY | CAPTUREBLT);
  GdiFlush();
  const DWORD rowSize = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  const DWORD imageSize = rowSize * static_cast<DWORD>(height);
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;
  header.bfOffBits = sizeof header + sizeof info.bmiHeader;
  header.bfSize = header.bfOffBits + imageSize;
  bool ok = false;
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    ok = std::fwrite(&header, sizeof header, 1, file) == 1 &&
         std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, file) == 1 &&
         std::fwrite(bits, 1, imageSize, file) == imageSize;
    std::fclose(file);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return ok;
}

struct Sighting {
  std::string caption, text;
  int position = -1;
  bool cancelVisible = true;
  bool saved = false;
};

struct Stage {
  const char* text;
  int past;             // the picture is taken once the bar has moved past this
  std::string picture;  // a full path: the extraction changes the current folder
  Sighting seen;
};

// Watches from another thread for the extraction's window and takes a picture
// of each stage once its bar has moved far enough.
// The extraction's window: this process's own, since other test programs on
// the same desktop may show windows of the same caption.
struct WindowSearch {
  const char* caption;
  HWND found;
};

BOOL CALLBACK MatchOwnWindow(HWND window, LPARAM lParam) {
  WindowSearch& search = *reinterpret_cast<WindowSearch*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || WindowText(window) != search.caption) return TRUE;
  search.found = window;
  return FALSE;
}

HWND FindOwnWindow(const char* caption) {
  WindowSearch search{caption, nullptr};
  EnumWindows(MatchOwnWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void Watch(std::vector<Stage>& stages, std::atomic<bool>& done) {
  while (!done) {
    HWND window = FindOwnWindow("Setup 1.60");
    DWORD_PTR position = 0;
    if (window && SendMessageTimeoutA(GetDlgItem(window, IDC_PROGRESS_BAR), PBM_GETPOS, 0, 0,
                                      SMTO_NORMAL, 2000, &position)) {
      const std::string text = WindowText(GetDlgItem(window, IDC_PROGRESS_TEXT));

      for (Stage& stage : stages) {
        if (stage.seen.saved || text != stage.text || static_cast<int>(position) <= stage.past)
          continue;
        Sleep(50);  // the window paints while the extraction pumps
        stage.seen.caption = WindowText(window);
        stage.seen.text = text;
        stage.seen.position = static_cast<int>(position);
        stage.seen.cancelVisible = IsWindowVisible(GetDlgItem(window, IDCANCEL)) != 0;
        stage.seen.saved = SaveScreen(stage.picture);
      }
    }
    Sleep(2);
  }
}

TEST(ExtractApk, ShowsTheProgressWindowWhileItWorks) {
  // Every 32 KiB is due for a screen update, so that the window is painted
  // often enough to be seen: 64 MiB in runs, unpacked and then extracted.
  FakeClock clock;
  clock.step = 500;
  ScopedSeam<Clock> useClock(clock);
  RecordingMessageBoxes boxes;
  ScopedSeam<MessageBoxes> useBoxes(boxes);
  const size_t size = size_t{64} << 20;
  apk_fixture::Entry entry = apk_fixture::File("big.bin", "");
  entry.setSize = true;
  entry.size = static_cast<int32_t>(size);
  const std::string prefix =
      apk_fixture::Stored({entry}, apk_fixture::kTrue, static_cast<int64_t>(size));
  apk_fixture::Tokens tokens(static_cast<int32_t>(prefix.size() + size), 0xF0);
  tokens.Literals(prefix);
  for (size_t done = 0; done < size; done += 250) {
    const int count = static_cast<int>(size - done < 250 ? size - done : 250);  // 114 at the end
    tokens.Run(static_cast<unsigned char>('a' + done / 1000000), count);
  }
  TempFolder folder;
  const std::string archive = folder.Write("big.apk", tokens.Bytes());

  // The pictures go to the test's folder, for a person to look at.
  std::string here;
  ASSERT_TRUE(GetCurrentFolder(here));
  std::vector<Stage> stages = {
      {"Unpacking APK files...", 30, here + "\\progress_unpacking.bmp", {}},
      {"Processing APK files...", 70, here + "\\progress_processing.bmp", {}}};
  std::atomic<bool> done{false};
  std::thread watcher([&] { Watch(stages, done); });
  const int32_t result = ExtractApk(archive, folder.Join("out"));
  done = true;
  watcher.join();
  ASSERT_EQ(result, APK_OK) << (boxes.shown.empty() ? "" : boxes.shown[0].text);
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.text);
    EXPECT_EQ(stage.seen.caption, "Setup 1.60");
    EXPECT_EQ(stage.seen.text, stage.text);
    EXPECT_FALSE(stage.seen.cancelVisible);
    EXPECT_TRUE(stage.seen.saved);
  }
  // Unpacking fills the bar to two thirds, extracting the files the rest.
  EXPECT_LE(stages[0].seen.position, 66);
  EXPECT_LE(stages[1].seen.position, 99);
  EXPECT_EQ(FindOwnWindow("Setup 1.60"), nullptr);
}

}  // namespace
