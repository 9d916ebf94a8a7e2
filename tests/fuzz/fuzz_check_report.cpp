// Any bytes as a menu script of a distribution, read in full and then checked:
// every name the script gives reaches the file search, the package tests and
// the report. A script the reader gave up on is checked as far as it was built.
// The report must hold whole lines, beginning with the first menu's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/setup_app.h"
#include "fuzz_scratch.h"
#include "menu/menu_parser.h"
#include "platform/binary_file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/progress.h"

namespace {

class SilentBoxes : public MessageBoxes {
 public:
  int Show(const char*, const char*, unsigned) override { return ANSWER_OK; }
};

class SilentProgress : public ProgressWindow {
 public:
  void SetText(const std::string&, int, int) override {}
  void SetPos(int) override {}
  bool PumpMessages() override { return true; }
};

class SilentProgressWindows : public ProgressWindows {
 public:
  std::unique_ptr<ProgressWindow> Create(uint8_t*, bool, const std::string&) override {
    return std::make_unique<SilentProgress>();
  }
};

// outer\english holds the script and a package folder with a page, an archive,
// a Palm package folder and a subfolder, so that names find something.
const std::string& Outer() {
  static const std::string outer = [] {
    const std::string path = fuzz_scratch::Folder("check");
    for (const char* folder : {"\\english", "\\english\\PALM", "\\english\\PALM\\go",
                               "\\english\\PALM\\sub", "\\english\\EPOC"}) {
      MakeFolder(path + folder);
    }
    for (const char* file : {"\\english\\PALM\\a.htm", "\\english\\PALM\\chess.apk",
                             "\\english\\PALM\\sub\\y.htm", "\\english\\EPOC\\go.sis"}) {
      fuzz_scratch::WriteFile(path + file, "", 0);
    }
    return path;
  }();
  return outer;
}

// The reader wants the file named after the device its first line names.
const char* DeviceOf(const std::string& input) {
  for (const char* device : {"EPOC", "N9210", "POCKETPC"}) {
    const std::string name = device;
    if (input.compare(0, name.size(), name) == 0 && input.size() > name.size() &&
        (input[name.size()] == '\n' || input[name.size()] == '\r'))
      return device;
  }
  return "PALM";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentBoxes boxes;
  static ScopedSeam<MessageBoxes> useBoxes(boxes);
  static SilentProgressWindows progress;
  static ScopedSeam<ProgressWindows> useProgress(progress);

  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string script = Outer() + "\\english\\" + DeviceOf(input) + ".mnu";
  fuzz_scratch::WriteFile(script, data, size);

  CSetupApp app;
  app.m_scripts.emplace_back();
  ParseMenuScript(script, app.m_scripts.back(), false, false);
  RemoveFile(script);

  BinaryFile report;
  if (!report.Create(Outer() + "\\report.txt")) __builtin_trap();
  app.WriteCheckReport(report);
  const int64_t length = report.GetLength();
  std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0 && report.ReadAt(0, &text[0], text.size()) != length) __builtin_trap();
  report.Close();

  const bool hasMenus = app.m_scripts.back() && !app.m_scripts.back()->menus.empty();
  if (hasMenus != (text.compare(0, 14, "Checking menu ") == 0)) __builtin_trap();
  if (!text.empty() && text.compare(text.size() - 2, 2, "\r\n") != 0) __builtin_trap();
  app.ExitInstance();
  return 0;
}
