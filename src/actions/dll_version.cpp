/*
 * Packs a library's version into one integer that compares in version order: 4.72 gives 0x40048.
 */
#include "actions/dll_version.h"

#include "platform/shell.h"

uint32_t GetDllVersion(const std::string& library) {
  DllVersionInfo info;
  if (TheShell().QueryDllVersion(library, info) != DllVersionQuery::kOk) return 0;
  return ((info.major & 0xFFFFu) << 16) | (info.minor & 0xFFFFu);
}
