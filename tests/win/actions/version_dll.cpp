#include <windows.h>
// After windows.h, which it needs.
#include <shlwapi.h>

#include <cstring>

// A library for the version query to load. Built twice: with a DllGetVersion
// and without one. The export answers only a block that arrives the way the
// callers of DllGetVersion must send it (20 bytes, all but the size zero), and
// fails when the library's file is named "failing.dll", so that one build
// gives every answer the query can get.

namespace {
HMODULE g_self = nullptr;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_self = instance;
  return TRUE;
}

#ifdef WITH_DLLGETVERSION
extern "C" __declspec(dllexport) HRESULT CALLBACK DllGetVersion(DLLVERSIONINFO* block) {
  if (!block || block->cbSize != 20 || block->dwMajorVersion || block->dwMinorVersion ||
      block->dwBuildNumber || block->dwPlatformID) {
    return E_INVALIDARG;
  }
  char path[MAX_PATH] = "";
  GetModuleFileNameA(g_self, path, sizeof path);
  const char* name = std::strrchr(path, '\\');
  if (lstrcmpiA(name ? name + 1 : path, "failing.dll") == 0) return E_FAIL;
  // Both above 16 bits, so that the caller's masking shows.
  block->dwMajorVersion = 0x10005;
  block->dwMinorVersion = 0x20003;
  block->dwBuildNumber = 7;
  block->dwPlatformID = DLLVER_PLATFORM_NT;
  return S_OK;
}
#endif
