#include "stand_in.h"

// Stands in for the Pocket PC application manager, CEAPPMGR.EXE: it is given
// one ".ini" file, quoted when its path holds a blank, and records it.

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  stand_in::Record record;
  const std::vector<std::string> words = stand_in::Words(stand_in::Parameters());
  // An unquoted path with blanks arrives in pieces: the record shows it whole
  // as the parameters and each piece as a file.
  for (const std::string& path : words) record.AddFile(path);
  if (stand_in::Quiet()) return record.End(0);
  return stand_in::Finish(record, 0);
}
