#include "platform/registry.h"

namespace {
// Linux has no registry: no key exists, so no desktop installer or HTML handler
// is ever found there.
class EmptyRegistry : public Registry {
 public:
  bool KeyExists(RegistryRoot, const std::string&) override { return false; }
  RegistryRead ReadDefault(RegistryRoot, const std::string&, size_t, bool, std::string&) override {
    return RegistryRead::kNoKey;
  }
};
}  // namespace

Registry& Registry::Default() {
  static EmptyRegistry registry;
  return registry;
}
