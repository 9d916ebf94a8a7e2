/*
 * Makes the link through kernel32's CreateSymbolicLinkA, then trusts only what the link's own
 * attributes show.
 */
#include <windows.h>

#include "support/links.h"

bool MakeSymbolicLink(const std::string& link, const std::string& target, bool folder) {
  // Looked up at run time: Windows XP has no symbolic links.
  using Create = BOOLEAN(WINAPI*)(LPCSTR, LPCSTR, DWORD);
  const auto create = reinterpret_cast<Create>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "CreateSymbolicLinkA")));
  // The flag 1 asks for a folder link, 0 for a file link.
  if (!create || !create(link.c_str(), target.c_str(), folder ? 1 : 0)) return false;
  const DWORD attributes = GetFileAttributesA(link.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}
