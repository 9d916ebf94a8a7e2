#include "platform/disk_space.h"

#include "platform/file_system.h"

namespace {

class SystemDiskSpace : public DiskSpace {
 public:
  bool FreeBytes(const std::string& folder, uint64_t& bytes) override {
    // The folder to extract into is often made only after the question.
    std::string probe = folder;
    while (!probe.empty() && (probe.back() == '\\' || probe.back() == '/')) probe.pop_back();
    for (;;) {
      if (probe.empty()) return GetFreeDiskSpace(".", bytes);
      if (PathExists(probe)) {
        // "C:" alone names the drive's current folder; its root is meant.
        if (probe.size() == 2 && probe[1] == ':') probe += '\\';
        return GetFreeDiskSpace(probe, bytes);
      }
      const std::string::size_type slash = probe.find_last_of("\\/");
      if (slash == std::string::npos) {
        probe.clear();
      } else if (slash == 0) {
        probe.resize(1);  // the root of the current drive
        return GetFreeDiskSpace(probe, bytes);
      } else {
        probe.resize(slash);
      }
    }
  }
};

}  // namespace

DiskSpace& DiskSpace::Default() {
  static SystemDiskSpace space;
  return space;
}
