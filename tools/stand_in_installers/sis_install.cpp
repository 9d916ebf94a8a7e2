#include "stand_in.h"

// Stands in for both desktop installers of ".SIS" packages: the EPOC/Psion
// installer and the Nokia 9210 installer. A machine registers one program for
// ".SIS" files; which of the two this one plays is set by
//
//   SETUP_STAND_IN_ROLE     "epoc" or "nokia"; when unset, "nokia" for a file
//                           in a folder named n9210 (where the Nokia packages
//                           are), "epoc" for any other
//   SETUP_STAND_IN_CAPTION  EPOC: which Add Program button its main window
//                           has, 1 to 6 in the order of its languages
//                           (default 1); 0 for a button of another caption,
//                           which nothing but closing by hand ends
//
// EPOC: a main window titled "EPOC Install" with that button, until it is
// closed. Nokia: "Installation Security Warning", "About to install add-on"
// and "Installation of <file>" in turn, each until it is answered (OK or
// Cancel) or closed; an answer other than OK to the first two ends the install.
// The parameters are the ".sis" file, passed on unquoted.

namespace {

// The installer's button in English, French, German, Spanish, Italian and
// Dutch (the German in code page 1252).
const char* const kAddProgram[] = {
    "&Add Program",       "&Ajouter un programme", "&Programm hinzuf\xFCgen",
    "&Instalar programa", "&Aggiungi programma",   "&Voeg programma toe",
};

std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

bool InNokiaFolder(const std::string& path) {
  std::string folded = path;
  CharLowerBuffA(&folded[0], static_cast<DWORD>(folded.size()));
  return folded.find("\\n9210\\") != std::string::npos || folded.rfind("n9210\\", 0) == 0;
}

int Epoc(stand_in::Record& record, const std::string& file) {
  const std::string choice = stand_in::Variable("SETUP_STAND_IN_CAPTION");
  const long number = choice.empty() ? 1 : std::strtol(choice.c_str(), nullptr, 10);
  const char* caption = number >= 1 && number <= 6 ? kAddProgram[number - 1] : "&Remove Program";
  record.Add("caption", caption);
  const std::string label = "To install: " + NameOf(file);
  const stand_in::Outcome outcome = stand_in::RunWindow(
      "EPOC Install", {{"Static", label.c_str(), 100}, {"Button", caption, 101}});
  record.Add("main", stand_in::Describe(outcome));
  return outcome.kind == stand_in::Outcome::kTimedOut ? 3 : 0;
}

int Nokia(stand_in::Record& record, const std::string& file) {
  const std::string name = NameOf(file);
  const std::string titles[] = {"Installation Security Warning", "About to install add-on",
                                "Installation of " + name};
  for (int n = 0; n < 3; ++n) {
    const stand_in::Outcome outcome = stand_in::RunWindow(
        titles[n],
        {{"Static", name.c_str(), 100}, {"Button", "OK", IDOK}, {"Button", "Cancel", IDCANCEL}});
    record.Add("answer", titles[n] + "|" + stand_in::Describe(outcome));
    if (outcome.kind == stand_in::Outcome::kTimedOut) return 3;
    if (n < 2 && !(outcome.kind == stand_in::Outcome::kCommand && outcome.command == IDOK)) break;
  }
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  stand_in::Record record;
  const std::string file = stand_in::Parameters();
  record.AddFile(file);
  std::string role = stand_in::Variable("SETUP_STAND_IN_ROLE");
  if (role.empty()) role = InNokiaFolder(file) ? "nokia" : "epoc";
  record.Add("role", role);
  if (stand_in::Quiet()) return record.End(0);
  const int exitCode = role == "nokia" ? Nokia(record, file) : Epoc(record, file);
  return stand_in::Finish(record, exitCode);
}
