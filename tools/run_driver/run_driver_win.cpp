// run_driver [--road ANSWERS] SHOTS_FOLDER PROGRAM [ARGUMENT...]
//
// Runs a program where nobody can see it (scripts/run.sh without a display)
// and stands in for the person in front of it: every window it opens, or a
// program it starts opens, is captured (SHOTS_FOLDER\NN-name.bmp), its text is
// printed, and it is answered.
//
// The road is what the person would answer on the wizard's pages, one answer
// a page in the order they come, blank-separated, in the words of
// `setuptool walk`: next, finish, back, cancel, pick=N (item N, then Next),
// tick=N,M,... (exactly these boxes, then Next), accept (the agreement's box,
// then Next). A page is captured with the road's choice made on it.
//
// Where the road has no answer left, or its answer does not fit the page, the
// driver answers as it can: a message box with its default button, a page by
// its Next or Finish button (after ticking the first option when Next waits
// for one), a page met the third time by Cancel, a window of another program
// by closing it once the program has had time to answer it itself. A progress
// window is left to run. A run in which nothing changes for 60 seconds is
// ended, naming the window it stopped at.
//
// Prints UTF-8 (the program's texts are Windows-1252). Exit status: the
// program's own when it ended, 3 when it made no progress, 2 for a usage error.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "robot.h"
#include "ui/page_buttons.h"

namespace {

constexpr DWORD kStuckAfterMs = 60000;
// A window is looked at once it has been up this long: long enough to be
// painted (the splash, which stays half a second, sooner). Windows of other
// programs (the desktop installers) get longer, since the program answers some
// of them itself, one every cycle of its watcher (half a second).
constexpr DWORD kSplashSettleMs = 250;
constexpr DWORD kSettleMs = 1000;
constexpr DWORD kForeignSettleMs = 2500;
// From the road's choice on a page to its screenshot: the clicks are posted,
// and the page repaints what they changed.
constexpr DWORD kChoiceMs = 600;
// How many times the button of the road's answer is looked for, kPollMs apart.
constexpr int kButtonLooks = 50;
constexpr DWORD kPollMs = 200;

DWORD g_start = 0;

std::string Utf8(const std::string& ansi) {
  if (ansi.empty()) return ansi;
  std::wstring wide(ansi.size(), L'\0');
  const int n = MultiByteToWideChar(1252, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0],
                                    static_cast<int>(wide.size()));
  std::string out(static_cast<size_t>(n) * 3, '\0');
  const int m = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, &out[0],
                                    static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(static_cast<size_t>(m));
  return out;
}

void Say(const char* format, const std::string& text = "") {
  std::printf("[%5.1f s] ", (GetTickCount() - g_start) / 1000.0);
  std::printf(format, Utf8(text).c_str());
  std::printf("\n");
  std::fflush(stdout);
}

// Indented lines of a text, as the window shows them.
void SayLines(const std::string& text, size_t most = 12) {
  size_t start = 0, count = 0;
  std::string line;
  while (start <= text.size() && count < most) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::printf("            %s\n", Utf8(line).c_str());
    ++count;
    start = end + 1;
  }
  if (start < text.size()) std::printf("            ...\n");
  std::fflush(stdout);
}

// The splash window is the one with a shape; it closes by itself.
bool IsShaped(HWND window) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const bool shaped = GetWindowRgn(window, region) != ERROR;
  DeleteObject(region);
  return shaped;
}

bool IsMessageBox(HWND window) {
  return robot::ClassOf(window) == "#32770" && robot::ChildById(window, 0xFFFF) != nullptr;
}

// The progress window (reading a script, unpacking an archive) ends by itself;
// its only button would stop the work.
bool IsProgressWindow(HWND window) {
  HWND bar = robot::ChildById(window, 1003);
  return bar && robot::ClassOf(bar) == PROGRESS_CLASSA;
}

// A wizard page has its Back button, shown or not.
bool IsWizardPage(HWND window) {
  return robot::ClassOf(window) == "#32770" && !IsMessageBox(window) &&
         robot::ChildById(window, IDC_BACK) != nullptr;
}

LONG StyleOf(HWND window) { return GetWindowLongA(window, GWL_STYLE); }
int ButtonKind(HWND button) { return static_cast<int>(StyleOf(button) & BS_TYPEMASK); }
bool IsCheckBox(HWND button) {
  const int kind = ButtonKind(button);
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX;
}
bool IsRadio(HWND button) {
  const int kind = ButtonKind(button);
  return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

std::string WithoutAmpersand(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  return text;
}

// What a window shows that a program can read: its controls' texts and states.
std::string Contents(HWND window) {
  if (IsMessageBox(window)) return robot::MessageBoxText(window);
  if (IsShaped(window)) return "";
  std::string text, buttons;
  for (HWND child : robot::ChildrenOf(window)) {
    if (!robot::IsShown(child)) continue;
    const std::string cls = robot::ClassOf(child);
    const std::string label = robot::TextOf(child);
    if (cls == "Button") {
      if (IsCheckBox(child)) {
        text += (robot::CheckState(child) == BST_CHECKED ? "[x] " : "[ ] ") + label + "\n";
      } else if (IsRadio(child)) {
        text += (robot::CheckState(child) == BST_CHECKED ? "(o) " : "( ) ") + label + "\n";
      } else {
        buttons += (buttons.empty() ? "" : "  ") + std::string("<") + WithoutAmpersand(label) + ">";
      }
    } else if (cls == "Edit" || cls == "Static") {
      if (!label.empty()) text += label + "\n";
    } else if (cls == WC_LISTVIEWA) {
      const LRESULT rows = SendMessageA(child, LVM_GETITEMCOUNT, 0, 0);
      const LRESULT chosen = SendMessageA(child, LVM_GETSELECTEDCOUNT, 0, 0);
      text +=
          "a list of " + std::to_string(rows) + " rows, " + std::to_string(chosen) + " chosen\n";
    }
  }
  return text + buttons;
}

HWND VisibleChild(HWND window, int id) {
  HWND child = robot::ChildById(window, id);
  return child && robot::IsShown(child) ? child : nullptr;
}

HWND DefaultButton(HWND box) {
  for (HWND child : robot::ChildrenOf(box)) {
    if (robot::ClassOf(child) == "Button" && ButtonKind(child) == BS_DEFPUSHBUTTON) return child;
  }
  for (int id : {IDOK, IDYES, IDCANCEL}) {
    if (HWND button = VisibleChild(box, id)) return button;
  }
  return nullptr;
}

struct Tracked {
  DWORD firstSeen = 0;
  DWORD nextLook = 0;  // when to look at it (again)
  int number = 0;      // 0 until captured
  std::string answer;  // the road's answer, chosen on the page and waiting to be given
  int waits = 0;       // looks that found the answer's button not there yet
};

// The item buttons of a page, in order: its options, its choices, or the
// registration page's box.
std::vector<HWND> ItemButtons(HWND page) {
  std::vector<HWND> items;
  for (int i = 0;; ++i) {
    HWND item = robot::ChildById(page, IDC_FIRST_ITEM + i);
    if (!item || robot::ClassOf(item) != "Button") break;
    items.push_back(item);
  }
  return items;
}

HWND AdvanceButton(HWND page, bool finishFirst) {
  HWND next = VisibleChild(page, IDOK);
  HWND finish = VisibleChild(page, IDC_FINISH);
  if (finishFirst) return finish ? finish : next;
  return next ? next : finish;
}

// The boxes of "tick=0,2,5"; false when the list is not one of numbers.
bool TickList(const std::string& list, std::set<size_t>& ticks) {
  std::stringstream stream(list);
  std::string number;
  while (std::getline(stream, number, ',')) {
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    ticks.insert(std::strtoul(number.c_str(), nullptr, 10));
  }
  return true;
}

class Driver {
 public:
  Driver(std::string shots, robot::Robot& bot, std::deque<std::string> road)
      : shots_(std::move(shots)), bot_(bot), road_(std::move(road)) {}

  void Baseline() {
    for (HWND window : robot::FindWindows({})) baseline_.insert(window);
  }

  // One look at the screen; false once nothing has changed for too long.
  bool Step() {
    const DWORD now = GetTickCount();
    std::set<HWND> shown;
    for (HWND window : robot::FindWindows({})) {
      if (baseline_.count(window)) continue;
      shown.insert(window);
      if (!tracked_.count(window)) {
        Tracked entry;
        entry.firstSeen = now;
        entry.nextLook = now + (robot::ProcessOf(window) != bot_.Process() ? kForeignSettleMs
                                : IsShaped(window)                         ? kSplashSettleMs
                                                                           : kSettleMs);
        tracked_[window] = entry;
        progress_ = now;
      }
    }
    for (auto it = tracked_.begin(); it != tracked_.end();) {
      if (!shown.count(it->first)) {
        it = tracked_.erase(it);
        progress_ = now;
      } else {
        ++it;
      }
    }
    // Answering a window again and again is no progress: only what changes on
    // the screen is.
    for (auto& [window, entry] : tracked_) {
      if (now < entry.nextLook) continue;
      if (!entry.number) {
        // The road's choice first, so that the screenshot shows it.
        if (entry.answer.empty() && !road_.empty() && IsWizardPage(window) &&
            robot::ProcessOf(window) == bot_.Process()) {
          entry.answer = Choose(window);
          if (!entry.answer.empty()) {
            entry.nextLook = now + kChoiceMs;
            continue;
          }
        }
        // Next comes on a check page once a box is ticked: the clicks may
        // still be on their way.
        if (!entry.answer.empty() && !ButtonFor(window, entry.answer) &&
            ++entry.waits < kButtonLooks) {
          entry.nextLook = now + kPollMs;
          continue;
        }
        Capture(window, entry);
        progress_ = now;
      }
      if (!entry.answer.empty()) {
        entry.nextLook = now + Give(window, entry.answer);
        entry.answer.clear();
      } else {
        entry.nextLook = now + Answer(window);
      }
    }
    return now - progress_ < kStuckAfterMs;
  }

  void SayWhereItStopped() {
    HWND last = nullptr;
    int number = 0;
    for (const auto& [window, entry] : tracked_) {
      if (entry.number >= number) {
        last = window;
        number = entry.number;
      }
    }
    if (!last) {
      Say("no progress for 60 s, and no window open: the program waits on nothing to be seen");
      return;
    }
    Say("no progress for 60 s: stopped at window %s",
        std::to_string(number) + ", \"" + robot::TextOf(last) + "\"");
    SayLines(Contents(last));
  }

 private:
  void Capture(HWND window, Tracked& entry) {
    entry.number = ++count_;
    const bool own = robot::ProcessOf(window) == bot_.Process();
    const std::string title = robot::TextOf(window);
    const char* kind = IsMessageBox(window)                 ? "message box"
                       : IsShaped(window)                   ? "splash"
                       : IsProgressWindow(window)           ? "progress window"
                       : robot::ClassOf(window) == "#32770" ? "page"
                                                            : "window";
    char header[64];
    std::snprintf(header, sizeof header, "window %d, %s%s: ", entry.number, kind,
                  own ? "" : " of another program");
    Say((std::string(header) + "\"%s\"").c_str(), title);
    const std::string contents = Contents(window);
    if (!contents.empty()) SayLines(contents);
    char name[32];
    // Named without its kind of file: run.sh turns the pictures into PNG.
    std::snprintf(name, sizeof name, "%02d-%s", entry.number,
                  IsMessageBox(window)       ? "message"
                  : IsShaped(window)         ? "splash"
                  : IsProgressWindow(window) ? "progress"
                  : own                      ? "page"
                                             : "other");
    const std::string path = shots_ + "\\" + name + ".bmp";
    if (robot::CaptureWindow(window).Save(path)) std::printf("            screenshot %s\n", name);
    std::fflush(stdout);
  }

  // Makes the road's next choice on the page (the boxes, the item); the
  // answer, to be given once the page shows the choice, or "" when the road
  // has none that fits (the road is then given up: its answers would meet
  // the wrong pages).
  std::string Choose(HWND page) {
    const std::string answer = road_.front();
    road_.pop_front();
    const size_t equals = answer.find('=');
    const std::string word = answer.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : answer.substr(equals + 1);
    const std::vector<HWND> items = ItemButtons(page);
    bool fits = false;
    if (answer == "accept") {
      HWND box = robot::ChildById(page, IDC_ACCEPT);
      if (box && IsCheckBox(box)) {
        if (robot::CheckState(box) != BST_CHECKED) robot::PostClick(box);
        fits = true;
      }
    } else if (equals == std::string::npos) {
      fits = word == "next" || word == "finish" || word == "back" || word == "cancel";
    } else if (word == "pick") {
      const bool number =
          !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
      const size_t n = number ? std::strtoul(value.c_str(), nullptr, 10) : items.size();
      if (n < items.size() && IsRadio(items[n])) {
        if (robot::CheckState(items[n]) != BST_CHECKED) robot::PostClick(items[n]);
        fits = true;
      }
    } else if (word == "tick") {
      std::set<size_t> ticks;
      fits = TickList(value, ticks) && (ticks.empty() || *ticks.rbegin() < items.size());
      for (size_t i = 0; fits && i < items.size(); ++i) fits = IsCheckBox(items[i]);
      for (size_t i = 0; fits && i < items.size(); ++i) {
        if ((robot::CheckState(items[i]) == BST_CHECKED) != (ticks.count(i) > 0))
          robot::PostClick(items[i]);
      }
    }
    if (fits) return answer;
    Say("the road's answer %s does not fit this page: the rest of the road is left out", answer);
    road_.clear();
    return "";
  }

  // The button that gives the road's answer, once the page shows it.
  static HWND ButtonFor(HWND page, const std::string& answer) {
    return answer == "back"     ? VisibleChild(page, IDC_BACK)
           : answer == "cancel" ? VisibleChild(page, IDCANCEL)
                                : AdvanceButton(page, answer == "finish");
  }

  // Gives the answer chosen on the page: its button.
  DWORD Give(HWND page, const std::string& answer) {
    HWND button = ButtonFor(page, answer);
    if (!button) {
      Say("the road's answer %s finds no button for it on this page", answer);
      return Answer(page);
    }
    cancelling_ = answer == "cancel";
    Say("answered %s", answer + " <" + WithoutAmpersand(robot::TextOf(button)) + ">");
    robot::PostClick(button);
    return 3000;
  }

  // Answers the window; the time until it is looked at again if it stays.
  DWORD Answer(HWND window) {
    if (IsMessageBox(window)) {
      HWND button = cancelling_ ? VisibleChild(window, IDYES) : nullptr;
      if (!button) button = DefaultButton(window);
      cancelling_ = false;
      if (!button) return 5000;
      Say("answered with <%s>", WithoutAmpersand(robot::TextOf(button)));
      robot::PostClick(button);
      return 3000;
    }
    if (IsShaped(window) || IsProgressWindow(window)) return 1000;
    if (robot::ClassOf(window) != "#32770") {
      Say("closed");
      PostMessageA(window, WM_CLOSE, 0, 0);
      return 5000;
    }
    const std::string page = robot::TextOf(window) + "\n" + Contents(window);
    HWND next = VisibleChild(window, IDOK);
    if (!next) next = VisibleChild(window, 6);  // Finish
    if (next && ++pressed_[page] <= 2) {
      Say("answered with <%s>", WithoutAmpersand(robot::TextOf(next)));
      robot::PostClick(next);
      return 3000;
    }
    // Next waits for a choice: the first box that is not ticked yet.
    if (!next) {
      for (HWND child : robot::ChildrenOf(window)) {
        if (robot::IsShown(child) && robot::ClassOf(child) == "Button" && IsCheckBox(child) &&
            robot::CheckState(child) != BST_CHECKED && ticked_.insert(child).second) {
          Say("ticked [%s]", robot::TextOf(child));
          robot::PostClick(child);
          return 700;
        }
      }
    }
    Say("answered with <Cancel>");
    cancelling_ = true;
    robot::PostCommand(window, IDCANCEL);
    return 3000;
  }

  std::string shots_;
  robot::Robot& bot_;
  std::deque<std::string> road_;
  std::set<HWND> baseline_;
  std::map<HWND, Tracked> tracked_;
  std::map<std::string, int> pressed_;
  std::set<HWND> ticked_;
  bool cancelling_ = false;
  int count_ = 0;
  DWORD progress_ = GetTickCount();
};

std::string Quoted(const std::string& argument) {
  return argument.find(' ') == std::string::npos ? argument : "\"" + argument + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  std::deque<std::string> road;
  if (argc > 2 && std::string(argv[1]) == "--road") {
    std::stringstream answers(argv[2]);
    for (std::string answer; answers >> answer;) road.push_back(answer);
    first = 3;
  }
  if (argc < first + 2) {
    std::fputs("usage: run_driver [--road ANSWERS] SHOTS_FOLDER PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  g_start = GetTickCount();
  const std::string shots = argv[first];
  const std::string program = argv[first + 1];
  std::string arguments;
  for (int i = first + 2; i < argc; ++i)
    arguments += (arguments.empty() ? "" : " ") + Quoted(argv[i]);
  const std::string folder = program.substr(0, program.find_last_of('\\'));
  CreateDirectoryA(shots.c_str(), nullptr);

  robot::Robot bot;
  Driver driver(shots, bot, road);
  driver.Baseline();
  if (!bot.Start(program, arguments, folder)) {
    Say("could not start %s", program);
    return 1;
  }
  Say("started %s", program + (arguments.empty() ? "" : " " + arguments));
  while (bot.IsRunning()) {
    if (!driver.Step()) {
      driver.SayWhereItStopped();
      bot.EndAll();
      return 3;
    }
    Sleep(kPollMs);
  }
  DWORD exitCode = 0;
  bot.WaitForExit(1000, &exitCode);
  char line[64];
  std::snprintf(line, sizeof line, "%lu", static_cast<unsigned long>(exitCode));
  Say("the program ended with exit code %s", line);
  return static_cast<int>(exitCode);
}
