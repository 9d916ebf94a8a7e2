/*
 * Forwards process queries to the ProcessEnvironment that Seam supplies and derives the title from
 * the program's path.
 */
#include "platform/process.h"

#include "platform/paths.h"

bool GetProgramPath(std::string& path) {
  return Seam<ProcessEnvironment>::Get().GetProgramPath(path);
}

std::string GetCommandLineText() { return Seam<ProcessEnvironment>::Get().CommandLine(); }

void ExitProcessNow(int exitCode) { Seam<ProcessEnvironment>::Get().Exit(exitCode); }

std::string GetAppTitle() {
  std::string path;
  if (!GetProgramPath(path)) return std::string();
  std::string name = NameOfPath(path);
  const std::string::size_type dot = name.rfind('.');
  // Only the last extension goes: "tool.v2.exe" gives "tool.v2".
  if (dot != std::string::npos) name.erase(dot);
  return name;
}
