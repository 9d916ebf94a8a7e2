#pragma once

// A modal window run in a thread of its own, so that the thread that started
// it stays free to drive it as a user would; and a way to let a window's
// thread catch up with what it has been sent.

#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "robot.h"

namespace robot {

constexpr int kStillRunning = -100;

class ModalThread {
 public:
  // run: the modal loop (a DoModal), whose result WaitForResult gives.
  explicit ModalThread(std::function<int()> run)
      : thread_([this, run] {
          result_ = run();
          done_ = true;
        }) {}
  // A loop that did not end cannot be joined: the thread is left to the process.
  ~ModalThread() {
    WaitUntil([this] { return done_.load(); }, 5000);
    if (done_) {
      thread_.join();
    } else {
      thread_.detach();
    }
  }
  ModalThread(const ModalThread&) = delete;
  ModalThread& operator=(const ModalThread&) = delete;

  bool Ended() const { return done_; }
  // The loop's result once it has ended; kStillRunning when it has not in time.
  int WaitForResult(DWORD timeoutMs) {
    WaitUntil([this] { return done_.load(); }, timeoutMs);
    return done_ ? result_.load() : kStillRunning;
  }

 private:
  std::atomic<bool> done_{false};
  std::atomic<int> result_{kStillRunning};
  std::thread thread_;
};

// Lets the window's thread take everything sent or posted to it so far, and
// paint what that changed.
inline void Settle(HWND window) {
  if (!window) return;
  DWORD_PTR ignored = 0;
  for (int i = 0; i < 3; ++i) {
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(30);
  }
}

// The message boxes this process shows, other than the given window.
inline std::vector<HWND> MessageBoxesOfThisProcess(HWND except = nullptr) {
  WindowQuery query;
  query.className = "#32770";
  query.process = GetCurrentProcessId();
  std::vector<HWND> boxes;
  for (HWND window : FindWindows(query)) {
    if (window != except && GetDlgItem(window, 0xFFFF)) boxes.push_back(window);
  }
  return boxes;
}

}  // namespace robot
