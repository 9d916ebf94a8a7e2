/*
 * Hands each option to a launcher built for that one call, which is gone when the call returns.
 */
#include "actions/option_actions.h"

#include "actions/document_launcher.h"
#include "actions/program_launcher.h"

namespace {

class LauncherActions : public OptionActions {
 public:
  void OpenDocument(WindowHandle owner, const std::string& target, const std::string& viewer,
                    const std::string& baseFolder) override {
    CDocumentLauncher(owner, target, viewer, baseFolder).Open();
  }
  void RunProgram(WindowHandle owner, const std::string& program,
                  const std::string& baseFolder) override {
    CProgramLauncher(owner, program, baseFolder).Run();
  }
};

}  // namespace

OptionActions& OptionActions::Default() {
  // Built on the first call and kept until exit; callers get a reference and must not delete it.
  static LauncherActions actions;
  return actions;
}
