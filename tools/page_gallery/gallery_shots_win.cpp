/*
 * Shows a page modally on a second thread while the calling thread waits for its window, captures
 * it to a .bmp file and closes it with a Cancel command. The split is needed because DoModal does
 * not return while the page is open. Success means both that the picture was saved and that the
 * page's thread ended in time.
 */
#include "gallery_shots_win.h"

#include <cstdio>
#include <vector>

#include "modal_thread.h"
#include "robot.h"
#include "ui/choice_pages_win.h"

// Wine gives a Unix path as it is: it lives on drive Z:.
std::string WindowsPath(std::string path) {
  // "/tmp/out/" becomes "Z:\tmp\out". Trailing backslashes go, but three characters are kept so
  // that a drive root such as "Z:\" stays a root.
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

bool Shoot(CSkinDialog& page, const std::string& outFolder, const std::string& name,
           const std::function<void(HWND)>& act) {
  robot::ModalThread thread([&page] { return static_cast<int>(page.DoModal()); });
  HWND window = nullptr;
  robot::WaitUntil(
      [&] {
        // Also stops when the thread has ended, so a page that fails to open does not cost the
        // full ten seconds.
        HWND shown = page.m_hWnd;
        if (shown && IsWindowVisible(shown)) window = shown;
        return window != nullptr || thread.Ended();
      },
      10000);
  bool saved = false;
  if (window) {
    SetForegroundWindow(window);
    robot::Settle(window);
    if (act) {
      act(window);
      robot::Settle(window);
    }
    Sleep(100);
    robot::Settle(window);
    const std::string path = outFolder + "\\" + name + ".bmp";
    saved = robot::CaptureWindow(window).Save(path);
    std::printf("%s %s\n", saved ? "saved" : "could not save", path.c_str());
    // Cleared before Cancel is posted; otherwise the page would put up its question and wait for
    // an answer.
    page.m_bConfirmCancel = false;
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  } else {
    std::printf("page %s did not open\n", name.c_str());
  }
  // The wait stands first in the condition so that it happens even when nothing was saved.
  return thread.WaitForResult(10000) != robot::kStillRunning && saved;
}

bool ShootCancelQuestion(CSkinDialog& page, const std::string& outFolder, const std::string& name) {
  // The question as the user sees it, over its page; answered No afterwards.
  robot::ModalThread thread([&page] { return static_cast<int>(page.DoModal()); });
  robot::WaitUntil([&] { return page.m_hWnd && IsWindowVisible(page.m_hWnd); }, 10000);
  HWND window = page.m_hWnd;
  bool saved = false;
  if (window) {
    robot::Settle(window);
    // Posted, not sent: a sent message would not return until the question had been answered, and
    // the answer comes from this thread.
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    HWND box = nullptr;
    robot::WaitUntil(
        [&] {
          const std::vector<HWND> boxes = robot::MessageBoxesOfThisProcess(window);
          box = boxes.empty() ? nullptr : boxes.front();
          return box != nullptr;
        },
        10000);
    if (box) {
      // The page's place on the screen shows the question over the page.
      Sleep(200);
      robot::Settle(box);
      const robot::Image shot = robot::CaptureWindow(window);
      const std::string path = outFolder + "\\" + name + ".bmp";
      saved = shot.Save(path);
      std::printf("%s %s\n", saved ? "saved" : "could not save", path.c_str());
      PostMessageA(box, WM_COMMAND, IDNO, 0);
    }
    // The question must be gone before the page gets its second Cancel, the one that closes it. If
    // no question appeared there is nothing to wait for.
    robot::WaitUntil([&] { return !box || !IsWindow(box); }, 10000);
    page.m_bConfirmCancel = false;
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  }
  return thread.WaitForResult(10000) != robot::kStillRunning && saved;
}

bool ShootRegistrationOffer(const std::string& caption, const std::string& top,
                            const std::string& item, const std::string& outFolder,
                            const std::string& name) {
  CCheckChoicePage page;
  page.SetCaption(caption);
  page.SetTopText(top);
  page.AddItem(item);
  page.SetItemValue(0, 1);
  page.m_bAllowNone = true;
  page.m_bConfirmCancel = false;
  page.SetButtons(BTN_NEXT | BTN_CANCEL);
  return Shoot(page, outFolder, name);
}
