#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// What the stand-in desktop installers share. Each is a small GUI program that
// takes the place of a device's desktop installer: it writes down what it was
// given and opens the windows the real one opens, so that a whole install can
// be seen and checked. Set by the caller, inherited through the environment:
//
//   SETUP_STAND_IN_RECORD   the record file, appended to when the program ends
//                           (default: beside the program, its name + ".record")
//   SETUP_STAND_IN_MODE     "quiet": open nothing and end at once;
//                           "stay": do the usual, then keep a window titled
//                           "Stand-in installer", which lists the files it
//                           received, open until it is closed;
//                           otherwise just the usual
//   SETUP_STAND_IN_TIMEOUT  milliseconds any window waits for an answer before
//                           the program gives up (default 60000, exit code 3)
//
// A record is a block of "key=value" lines ending with "end=<exit code>".

namespace stand_in {

inline std::string Variable(const char* name) {
  char value[1024] = "";
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

inline std::string ProgramPath() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  return path;
}

// The command line without the program: a quoted name ends at its closing
// quote; an unquoted one is the program's full path when the line starts with
// it (a registered command whose path holds blanks), else it ends at a blank.
inline std::string Parameters() {
  const std::string line = GetCommandLineA();
  const std::string program = ProgramPath();
  size_t at = 0;
  if (!line.empty() && line[0] == '"') {
    at = line.find('"', 1);
    at = at == std::string::npos ? line.size() : at + 1;
  } else if (line.size() >= program.size() &&
             CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, line.c_str(),
                            static_cast<int>(program.size()), program.c_str(),
                            static_cast<int>(program.size())) == CSTR_EQUAL) {
    at = program.size();
  } else {
    at = line.find_first_of(" \t");
    if (at == std::string::npos) at = line.size();
  }
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return line.substr(at);
}

// Blank-separated words; a quoted one keeps its blanks and loses its quotes.
inline std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ' || text[at] == '\t') {
      ++at;
      continue;
    }
    if (text[at] == '"') {
      const size_t closing = text.find('"', at + 1);
      const size_t end = closing == std::string::npos ? text.size() : closing;
      words.push_back(text.substr(at + 1, end - at - 1));
      at = end + 1;
    } else {
      const size_t end = std::min(text.find_first_of(" \t", at), text.size());
      words.push_back(text.substr(at, end - at));
      at = end;
    }
  }
  return words;
}

class Record {
 public:
  Record() {
    Add("program", ProgramPath());
    Add("commandline", GetCommandLineA());
    Add("parameters", Parameters());
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    Add("folder", folder);
  }
  void Add(const std::string& key, const std::string& value) { text_ += key + "=" + value + "\n"; }
  // A file the installer was handed: its size while the installer runs, or
  // that it is not there.
  void AddFile(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
        !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      const std::string size = std::to_string(data.nFileSizeLow);
      Add("file", path + "|" + size);
      received_ += path + " (" + size + " bytes)\r\n";
    } else {
      Add("missing", path);
      received_ += path + " (not there)\r\n";
    }
  }
  // The files handed over, a line each, as a person reads them.
  const std::string& Received() const { return received_; }
  // Appended in one write, so that a reader never meets half a record of a
  // program that has ended.
  int End(int exitCode) {
    Add("end", std::to_string(exitCode));
    std::string path = Variable("SETUP_STAND_IN_RECORD");
    if (path.empty()) path = ProgramPath() + ".record";
    if (FILE* file = std::fopen(path.c_str(), "ab")) {
      std::fwrite(text_.data(), 1, text_.size(), file);
      std::fclose(file);
    }
    return exitCode;
  }

 private:
  std::string text_;
  std::string received_;
};

inline bool Quiet() { return Variable("SETUP_STAND_IN_MODE") == "quiet"; }
inline bool Stays() { return Variable("SETUP_STAND_IN_MODE") == "stay"; }

// How a window of ours ended.
struct Outcome {
  enum Kind { kClosed, kCommand, kTimedOut } kind = kClosed;
  int command = 0;  // for kCommand: the command's id
};

struct Control {
  const char* className;
  const char* text;
  int id;
};

namespace detail {
struct Running {
  Outcome outcome;
  bool done = false;
};

inline LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* running = reinterpret_cast<Running*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
      if (running && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        running->outcome = Outcome{Outcome::kCommand, LOWORD(wParam)};
        DestroyWindow(window);
      }
      return 0;
    case WM_CLOSE:
      if (running) running->outcome = Outcome{Outcome::kClosed, 0};
      DestroyWindow(window);
      return 0;
    case WM_TIMER:
      if (running) running->outcome = Outcome{Outcome::kTimedOut, 0};
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      if (running) running->done = true;
      // A message sent from another process (the watcher's WM_CLOSE) is
      // handled inside GetMessageA, which then waits on for a posted one.
      PostMessageA(nullptr, WM_NULL, 0, 0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace detail

// Shows a top-level window with the title, a text of some lines above and
// child controls below, and waits until it is closed, answered with OK or
// Cancel, or the wait times out.
inline Outcome RunWindow(const std::string& title, const std::vector<Control>& controls,
                         const std::string& body = "") {
  static const char kClass[] = "SetupStandInWindow";
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = detail::Procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClass;
  RegisterClassA(&windowClass);  // fails harmlessly from the second window on

  detail::Running running;
  const int lines = static_cast<int>(std::count(body.begin(), body.end(), '\n'));
  const int bodyHeight = body.empty() ? 0 : 18 * (lines + 1);
  const int width =
      std::max(body.empty() ? 420 : 640, 20 + 200 * static_cast<int>(controls.size()));
  const int height = controls.empty() && !body.empty() ? bodyHeight + 60 : 160 + bodyHeight;
  HWND window = CreateWindowExA(0, kClass, title.c_str(), WS_OVERLAPPEDWINDOW, 100, 100, width,
                                height, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!window) return Outcome{Outcome::kTimedOut, 0};
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&running));
  if (!body.empty()) {
    CreateWindowExA(0, "Static", body.c_str(), WS_CHILD | WS_VISIBLE, 10, 10, width - 40,
                    bodyHeight, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(99)),
                    windowClass.hInstance, nullptr);
  }
  int x = 10;
  for (const Control& control : controls) {
    CreateWindowExA(0, control.className, control.text, WS_CHILD | WS_VISIBLE, x, 70 + bodyHeight,
                    190, 28, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                    windowClass.hInstance, nullptr);
    x += 200;
  }
  const std::string timeout = Variable("SETUP_STAND_IN_TIMEOUT");
  const unsigned long wait = timeout.empty() ? 0 : std::strtoul(timeout.c_str(), nullptr, 10);
  SetTimer(window, 1, wait ? static_cast<UINT>(wait) : 60000u, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (!running.done && GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return running.outcome;
}

inline std::string Describe(const Outcome& outcome) {
  switch (outcome.kind) {
    case Outcome::kCommand:
      return outcome.command == IDOK ? "OK" : "Cancel";
    case Outcome::kTimedOut:
      return "timeout";
    default:
      return "closed";
  }
}

// The end of every stand-in: in "stay" mode a window that only closing ends,
// which says what the installer was given.
inline int Finish(Record& record, int exitCode) {
  if (Stays()) {
    const std::string received = record.Received().empty() ? "No file.\r\n" : record.Received();
    const Outcome outcome = RunWindow(
        "Stand-in installer", {},
        "This stand-in for the desktop installer received:\r\n" + received +
            "\r\nA real one would now copy them to the handheld. Close this window to go on.");
    record.Add("stayed", Describe(outcome));
    if (outcome.kind == Outcome::kTimedOut) exitCode = 3;
  }
  return record.End(exitCode);
}

}  // namespace stand_in
