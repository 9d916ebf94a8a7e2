#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menu/menu_parser.h"
#include "platform/seam.h"
#include "support/doubles.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"

// One parse of a script written to a fresh folder, with its messages and echo.
struct ParseOutcome {
  int32_t result = 0;
  std::unique_ptr<MenuScript> script;
  std::vector<ShownMessage> messages;
  std::string echo;
  std::string folder;  // where the script was written, no trailing backslash
  ScriptFailure failure;

  const Menu& menu(int i) const { return script->menus.at(static_cast<size_t>(i)); }
  const MenuOption& option(int m, int i) const {
    return menu(m).options->at(static_cast<size_t>(i));
  }
  std::string message() const { return messages.empty() ? "" : messages.back().text; }
};

// Extra files (name, content) lie beside the script, e.g. for SWITCHTO.
inline ParseOutcome ParseScriptText(
    const std::string& content, bool headerOnly = false, const std::string& fileName = "PALM.mnu",
    const std::vector<std::pair<std::string, std::string>>& extraFiles = {}) {
  TempFolder folder;
  const std::string path = folder.Write(fileName, content);
  for (const auto& extra : extraFiles) folder.Write(extra.first, extra.second);
  RecordingMessageBoxes boxes;
  ScopedSeam<MessageBoxes> useBoxes(boxes);
  ParseOutcome outcome;
  outcome.folder = folder.Path();
  {
    StderrCapture capture;
    outcome.result = ParseMenuScript(path, outcome.script, headerOnly, false, &outcome.failure);
    outcome.echo = capture.Finish();
  }
  outcome.messages = boxes.shown;
  return outcome;
}

// The five header lines of a Palm script with the given number of menus.
inline std::string PalmHeader(int menus) {
  return "PALM\n" + std::to_string(menus) + "\nDemo Suite\n1.0\nhttp://example.com/reg\n";
}
