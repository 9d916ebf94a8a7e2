#pragma once

#include <cstdint>
#include <string>

// The first shlwapi that canonicalises URLs: version 5.0.
constexpr uint32_t DLL_VERSION_5_0 = 0x50000;

// A library's version as its DllGetVersion reports it: the major version in
// the high 16 bits, the minor one in the low 16 bits; 0 when the library can't
// be loaded, has no DllGetVersion or that fails.
uint32_t GetDllVersion(const std::string& library);
