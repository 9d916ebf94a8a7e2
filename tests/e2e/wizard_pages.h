#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "robot.h"
#include "support/temp_folder.h"
#include "ui/page_buttons.h"

// The wizard's pages as the end-to-end runs drive them: through their controls,
// as a user's clicks reach them, one page after the other.

namespace e2e {

constexpr DWORD kPageWait = 15000;

// A page of the run: one of the program's skinned dialogs.
class Page {
 public:
  explicit Page(HWND window) : window_(window) {}
  HWND Window() const { return window_; }
  HWND Control(int id) const { return robot::ChildById(window_, id); }
  bool Shows(int id) const { return robot::IsShown(Control(id)); }
  std::string Title() const { return robot::TextOf(window_); }
  // The texts of the item or option buttons, in order.
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (int i = 0;; ++i) {
      HWND item = Control(IDC_FIRST_ITEM + i);
      if (!item || robot::ClassOf(item) != "Button") break;
      items.push_back(robot::TextOf(item));
    }
    return items;
  }
  // The check state of every item button, in order.
  std::vector<int> States() const {
    std::vector<int> states;
    for (size_t i = 0; i < Items().size(); ++i)
      states.push_back(robot::CheckState(Control(IDC_FIRST_ITEM + static_cast<int>(i))));
    return states;
  }
  void Click(int id) const { robot::PostClick(Control(id)); }
  // Clicks item i and waits until its state has changed.
  void Toggle(size_t i) const {
    HWND item = Control(IDC_FIRST_ITEM + static_cast<int>(i));
    const int before = robot::CheckState(item);
    robot::PostClick(item);
    EXPECT_TRUE(robot::WaitUntil([&] { return robot::CheckState(item) != before; }, kPageWait))
        << "item " << i << " did not change";
  }
  // The item of that label, chosen (a radio button) or ticked (a check box).
  void Choose(const std::string& label) const {
    const std::vector<std::string> items = Items();
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i] != label) continue;
      HWND item = Control(IDC_FIRST_ITEM + static_cast<int>(i));
      robot::PostClick(item);
      robot::WaitUntil([&] { return robot::CheckState(item) == BST_CHECKED; }, kPageWait);
      return;
    }
    ADD_FAILURE() << "no item " << label;
  }
  // Next, once the page shows it.
  void Next() const { Press(IDOK, "Next"); }
  void Back() const { Press(IDC_BACK, "Back"); }
  void Press(int id, const char* name) const {
    EXPECT_TRUE(robot::WaitUntil([&] { return Shows(id); }, kPageWait)) << name << " is not shown";
    Click(id);
  }
  // SCREENSHOT_DIR/<prefix>_<number>_<name>.bmp
  void Save(const std::string& prefix, int number, const char* name) const {
    char file[64];
    std::snprintf(file, sizeof file, "_%02d_%s.bmp", number, name);
    robot::CaptureWindow(window_).Save(std::string(SCREENSHOT_DIR) + "/" + prefix + file);
  }

 private:
  HWND window_;
};

// The pages of one run of the program, in turn.
class WizardRun {
 public:
  explicit WizardRun(robot::Robot& bot) : bot_(bot) {}
  // The next page, once the one before has gone and the new one has painted;
  // a page whose window is null when none came.
  Page Next() {
    if (last_) robot::WaitUntilGone(last_, kPageWait);
    // A page has its Back button (shown or not); a message box has a text.
    HWND found = WaitForDialog([](HWND window) {
      return robot::ChildById(window, IDC_BACK) && !robot::ChildById(window, 0xFFFF);
    });
    last_ = found;
    if (found) Sleep(300);  // painted, for the screenshot
    return Page(found);
  }

  // A message box of the program (it may share the pages' caption), with its
  // text and its buttons; null when none came.
  HWND MessageBox() {
    return WaitForDialog([](HWND window) {
      return !robot::MessageBoxText(window).empty() &&
             (robot::ChildById(window, IDOK) || robot::ChildById(window, IDYES));
    });
  }

 private:
  // The first dialog of the program that is what is looked for.
  template <class Fn>
  HWND WaitForDialog(Fn isIt) {
    HWND found = nullptr;
    robot::WaitUntil(
        [&] {
          robot::WindowQuery query;
          query.className = "#32770";
          query.process = bot_.Process();
          for (HWND window : robot::FindWindows(query)) {
            if (isIt(window)) {
              found = window;
              return true;
            }
          }
          return false;
        },
        kPageWait);
    return found;
  }

  robot::Robot& bot_;
  HWND last_ = nullptr;
};

// A file's text once something has been written into it ("" when nothing
// came): the record of a program that was started and ends by itself.
inline std::string TextWhenWritten(const std::string& path) {
  std::string text;
  robot::WaitUntil(
      [&] {
        text = ReadWholeFile(path);
        return !text.empty();
      },
      kPageWait);
  return text;
}

}  // namespace e2e
