/*
 * Plans how a program line is to be started, then passes the plan to the shell.
 */
#include "actions/program_launcher.h"

#include "platform/text.h"

CProgramLauncher::CProgramLauncher(WindowHandle owner, const std::string& program,
                                   const std::string& baseFolder)
    : m_strProgram(program), m_strBaseFolder(baseFolder), m_hOwner(owner) {}

void CProgramLauncher::Run() {
  const ProgramStart start = PlanProgramStart(m_strProgram, m_strBaseFolder);
  if (!start.split) {
    TheShell().Execute(m_hOwner, "open", start.file.c_str(), nullptr, nullptr, SHOW_NORMAL);
    return;
  }
  TheShell().Execute(m_hOwner, "open", start.file.c_str(), start.parameters.c_str(),
                     start.folder.c_str(), SHOW_NORMAL);
}

ProgramStart PlanProgramStart(const std::string& line, const std::string& baseFolder) {
  std::string programLine = line;
  // The whole line is folded, parameters included, so the search below also finds ".EXE".
  for (char& c : programLine) c = FoldAscii(c);
  if (programLine.size() > 1 && programLine[1] != ':' && programLine[0] != '\\') {
    programLine = baseFolder + programLine;
  }

  ProgramStart start;
  const std::string::size_type exe = programLine.find(".exe");
  if (exe == std::string::npos) {
    start.file = programLine;
    return start;
  }
  start.split = true;
  start.file = programLine.substr(0, exe + 4);
  // For "c:\p\a.exe /x" the match is at 6: the file is the first 10 characters, the blank at 10 is
  // skipped, the parameters are "/x" and the folder is "c:\p". A line ending at ".exe" leaves them
  // empty.
  if (programLine.size() > exe + 5) start.parameters = programLine.substr(exe + 5);
  const std::string::size_type slash = start.file.rfind('\\');
  if (slash != std::string::npos) start.folder = start.file.substr(0, slash);
  return start;
}
