/*
 * Expands percent-marked names through a caller's lookup, and reports the result by the rules of
 * the Windows call.
 */
#include "platform/environment.h"

std::string ExpandVariables(const std::string& text,
                            const std::function<bool(const std::string&, std::string&)>& lookup) {
  std::string out;
  size_t at = 0;
  // With A defined as x and B undefined, "%A%-%B%" gives "x-%B%". Inserted values are not searched
  // again.
  while (at < text.size()) {
    const size_t percent = text.find('%', at);
    if (percent == std::string::npos) {
      out.append(text, at, std::string::npos);
      break;
    }
    out.append(text, at, percent - at);
    const size_t closing = text.find('%', percent + 1);
    if (closing == std::string::npos) {
      out.append(text, percent, std::string::npos);
      break;
    }
    std::string value;
    if (lookup(text.substr(percent + 1, closing - percent - 1), value)) {
      out += value;
    } else {
      out.append(text, percent, closing - percent + 1);
    }
    at = closing + 1;
  }
  return out;
}

uint32_t ExpansionResult(const std::string& expansion, size_t bufferSize, std::string& expanded) {
  const size_t needed = expansion.size() + 1;
  if (needed > UINT32_MAX) return 0;
  // Nine characters need 10; a buffer of 9 leaves expanded untouched and still gives 10.
  if (needed <= bufferSize) expanded = expansion;
  return static_cast<uint32_t>(needed);
}
