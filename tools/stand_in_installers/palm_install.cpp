#include "stand_in.h"

// Stands in for the Palm install tool, the program registered to open ".PRC"
// files: it is started with its command and the package files, each path
// followed by a blank, and records each of them.

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  stand_in::Record record;
  for (const std::string& path : stand_in::Words(stand_in::Parameters())) record.AddFile(path);
  if (stand_in::Quiet()) return record.End(0);
  return stand_in::Finish(record, 0);
}
