// Any bytes as the body of a compressed archive. The announced size is kept
// below 16 MiB, so that a few bytes of runs and copies cannot make every run
// write gigabytes; the decoder's arithmetic is the same at any size.
#include <string>

#include "apk_fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = "ARPK" + std::string(reinterpret_cast<const char*>(data), size);
  if (bytes.size() >= 8 && (bytes[7] & 0x7F) != 0) bytes[7] = static_cast<char>(bytes[7] & 0x80);
  apk_fuzz::ExtractScratch("apk-compressed", bytes);
  return 0;
}
