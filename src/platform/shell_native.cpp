#include <cstdio>

#include "platform/shell.h"

namespace {
// Linux has no shell to open documents with and no shell libraries. A request
// to open something starts nothing: it becomes a line on standard error (what
// the program would have opened, with what and where), and the answer is the
// shell's "nothing is registered for this". No library has a version, so URLs
// are always escaped by the program's own rule, never canonicalised.
class NoShell : public Shell {
 public:
  intptr_t Execute(WindowHandle, const char* verb, const char* file, const char* parameters,
                   const char* folder, int) override {
    std::fprintf(stderr, "%s: %s", verb ? verb : "open", file ? file : "");
    if (parameters && *parameters) std::fprintf(stderr, " %s", parameters);
    if (folder && *folder) std::fprintf(stderr, " (in %s)", folder);
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    return SHELL_NO_ASSOCIATION;
  }
  DllVersionQuery QueryDllVersion(const std::string&, DllVersionInfo&) override {
    return DllVersionQuery::kNoLibrary;
  }
  bool CanonicalizeUrl(const std::string&, size_t, unsigned, std::string&) override {
    return false;
  }
};
}  // namespace

Shell& Shell::Default() {
  static NoShell shell;
  return shell;
}
