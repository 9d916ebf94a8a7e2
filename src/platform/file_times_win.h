#pragma once

#include <windows.h>

#include <cstdint>

// Windows counts file times in 100 ns steps from 1601; the archives and the
// tools count seconds from 1970.
constexpr int64_t kFileTimeTicksPerSecond = 10000000;
constexpr int64_t kFileTimeUnixEpoch = 116444736000000000;  // 1970-01-01 in file-time ticks

inline FILETIME UnixToFileTime(int64_t seconds) {
  const uint64_t ticks =
      static_cast<uint64_t>(seconds * kFileTimeTicksPerSecond + kFileTimeUnixEpoch);
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
  time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return time;
}

// Whole seconds, rounded down (also before 1970).
inline int64_t FileTimeToUnix(const FILETIME& time) {
  const int64_t ticks =
      static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  const int64_t since = ticks - kFileTimeUnixEpoch;
  int64_t seconds = since / kFileTimeTicksPerSecond;
  if (since % kFileTimeTicksPerSecond < 0) --seconds;
  return seconds;
}
