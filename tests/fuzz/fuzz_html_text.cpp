// Any bytes as a page for the viewer, and as the argument it is started with.
#include <cstddef>
#include <cstdint>
#include <string>

#include "html_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  HtmlToText(input);
  HtmlTitle(input);
  ResolvePageArgument(input, "C:\\cd\\rsc\\");
  return 0;
}
