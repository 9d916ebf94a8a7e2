#pragma once

#include <string>

#include "platform/seam.h"

// What the process knows about itself.
class ProcessEnvironment {
 public:
  virtual ~ProcessEnvironment() = default;
  // Full path of the program file, in Windows form; false when it can't be read.
  virtual bool GetProgramPath(std::string& path) = 0;
  // The whole command line, the program's own path included.
  virtual std::string CommandLine() = 0;
  // Ends the process at once with the given exit code; only a test's stand-in
  // returns.
  virtual void Exit(int exitCode) = 0;
  static ProcessEnvironment& Default();
};

bool GetProgramPath(std::string& path);
std::string GetCommandLineText();

// The program file's name without its extension: the caption of the standard
// message box.
std::string GetAppTitle();

// Ends the process at once with the given exit code. The caller returns after
// it all the same, as if the process had gone, for a stand-in that returns.
void ExitProcessNow(int exitCode);
