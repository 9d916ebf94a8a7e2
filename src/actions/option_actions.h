#pragma once

#include <string>

#include "platform/seam.h"
#include "platform/shell.h"

// What the wizard does with an option that is neither a menu nor a package:
// open a page, document or URL, or run a program. By default the launchers do
// it; a tool that only walks the wizard reports what they would be given.
class OptionActions {
 public:
  virtual ~OptionActions() = default;
  // CDocumentLauncher(owner, target, viewer, baseFolder).Open()
  virtual void OpenDocument(WindowHandle owner, const std::string& target,
                            const std::string& viewer, const std::string& baseFolder) = 0;
  // CProgramLauncher(owner, program, baseFolder).Run()
  virtual void RunProgram(WindowHandle owner, const std::string& program,
                          const std::string& baseFolder) = 0;
  static OptionActions& Default();
};

inline OptionActions& TheOptionActions() { return Seam<OptionActions>::Get(); }
