// Any bytes as the one menu script of a distribution (english\PALM.mnu, with
// more.mnu after a line "===" for its SWITCHTO), walked through the wizard by
// a scripted user whose answers follow a line "###", one a line. Whatever the
// script leads to (switches anywhere, automatic menus in circles, menus never
// introduced), the walk ends within the answers given: no hang, no fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "actions/option_actions.h"
#include "app/setup_app.h"
#include "app/wizard_walk.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "support/bmp_bytes.h"
#include "support/temp_folder.h"
#include "ui/scripted_wizard_ui.h"

namespace {

// A walk may pass many pages, but never more than this many answers.
constexpr size_t kMostAnswers = 64;

class Silent : public MessageBoxes, public OptionActions {
 public:
  int Show(const char*, const char*, unsigned) override { return ANSWER_OK; }
  void OpenDocument(WindowHandle, const std::string&, const std::string&,
                    const std::string&) override {}
  void RunProgram(WindowHandle, const std::string&, const std::string&) override {}
};

void WriteFile(const std::string& path, const char* data, size_t size) {
  FILE* file = OpenFileStream(path, "wb");
  if (!file) __builtin_trap();
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);
}

// The distribution: the skin and an empty configuration once, the scripts anew
// for every input. Removed when the fuzzer ends; the name is kept outside the
// statics the exit destroys before it runs.
const std::string& Folder() {
  static const std::string* folder = new std::string([] {
    const std::string path = GetTempFolder() + "fuzz-walk-" +
                             std::to_string(reinterpret_cast<uintptr_t>(&WriteFile) & 0xFFFFFF);
    RemoveTree(path);
    MakeFolder(path);
    std::atexit([] { RemoveTree(Folder()); });
    MakeFolder(path + "\\rsc");
    MakeFolder(path + "\\english");
    const std::string bmp = BmpBytes(2, 2, {0, 0, 0, 0});
    for (const char* name : g_skinBitmapFiles)
      WriteFile(path + "\\rsc\\" + name, bmp.data(), bmp.size());
    WriteFile(path + "\\rsc\\rscinfo.ini", "[lang0]\ntext1=Fuzz\n", 19);
    return path;
  }());
  return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Silent silent;
  static ScopedSeam<MessageBoxes> useBoxes(silent);
  static ScopedSeam<OptionActions> useActions(silent);
  static DistributionProgram process(Folder());
  static ScopedSeam<ProcessEnvironment> useProcess(process);

  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string::size_type answersAt = input.find("\n###\n");
  const std::string files = input.substr(0, answersAt);
  const std::string::size_type split = files.find("\n===\n");
  WriteFile(Folder() + "\\english\\PALM.mnu", files.data(), std::min(split, files.size()));
  if (split != std::string::npos) {
    WriteFile(Folder() + "\\english\\more.mnu", files.data() + split + 5, files.size() - split - 5);
  } else {
    RemoveFile(Folder() + "\\english\\more.mnu");
  }

  std::deque<ScriptedAnswer> answers;
  if (answersAt != std::string::npos) {
    size_t start = answersAt + 5;
    while (start < input.size() && answers.size() < kMostAnswers) {
      const size_t end = std::min(input.find('\n', start), input.size());
      ScriptedAnswer answer;
      if (ParseScriptedAnswer(input.substr(start, end - start), answer)) answers.push_back(answer);
      start = end + 1;
    }
  }

  ScriptedWizardUI ui(answers);
  ScopedSeam<WizardUI> useUi(ui);
  CSetupApp app;
  ScriptedInstallProcedures installer(app, ui, [](const char*, const std::string&) {});
  app.m_pInstallProcedures = &installer;
  WalkWizard(app);
  app.m_pInstallProcedures = nullptr;
  app.ExitInstance();
  return 0;
}
