// A target for the check of the corpus replay: an input "trap" crashes, one
// "assert" fails an assertion, anything else comes back.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (input == "trap") __builtin_trap();
  assert(input != "assert");
  return 0;
}
