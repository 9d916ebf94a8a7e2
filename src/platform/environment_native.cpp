/*
 * Expands variables from the process's own environment with the shared Windows rule, so both steps
 * come from the common helpers.
 */
#include <cstdlib>

#include "platform/environment.h"

namespace {
class ProcessVariables : public Environment {
 public:
  uint32_t Expand(const std::string& text, size_t bufferSize, std::string& expanded) override {
    const std::string expansion =
        ExpandVariables(text, [](const std::string& name, std::string& value) {
          // "%%" asks for an empty name, which counts as undefined and so stays as written.
          const char* found = name.empty() ? nullptr : std::getenv(name.c_str());
          if (!found) return false;
          value = found;
          return true;
        });
    return ExpansionResult(expansion, bufferSize, expanded);
  }
};
}  // namespace

Environment& Environment::Default() {
  static ProcessVariables environment;
  return environment;
}
