// Any bytes as an archive: mostly the stored reader, the compressed one too
// when the bytes begin with its magic.
#include <string>

#include "apk_fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  apk_fuzz::ExtractScratch("apk-stored", std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
