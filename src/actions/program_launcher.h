#pragma once

#include <string>

#include "platform/shell.h"

// Runs the program of a program option: the line is split at ".exe" into the
// program and its parameters, and the program starts in its own folder. Built
// for one use; it does not wait for the program and reports nothing.
class CProgramLauncher {
 public:
  CProgramLauncher(WindowHandle owner, const std::string& program, const std::string& baseFolder);
  void Run();

  std::string m_strProgram;  // a program path, optionally followed by its parameters
  std::string m_strBaseFolder;
  WindowHandle m_hOwner;
};

// What the shell is asked to open for a program line.
struct ProgramStart {
  std::string file;
  bool split = false;  // the line held ".exe": parameters and folder go with the file
  std::string parameters;
  std::string folder;  // the program's folder, without its final backslash
};

// The line in small letters, taken from the base folder unless it names a drive
// or starts at a root, cut after its first ".exe"; the one character after
// ".exe" (normally a blank) belongs to neither part.
ProgramStart PlanProgramStart(const std::string& line, const std::string& baseFolder);
