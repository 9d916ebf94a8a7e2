// Any bytes as a .bmp file, checked as the skin loader checks a file before
// the system loads it.
#include <cstddef>
#include <cstdint>

#include "resources/bmp_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BitmapInfo info;
  if (ReadBmpHeader(data, size, info)) {
    if (info.bmWidth < 1 || info.bmHeight < 1 || info.bmPlanes != 1) __builtin_trap();
  }
  return 0;
}
