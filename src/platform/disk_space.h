#pragma once

#include <cstdint>
#include <string>

#include "platform/seam.h"

// How much room a drive has left, asked before a large write.
class DiskSpace {
 public:
  virtual ~DiskSpace() = default;
  // Bytes free on the drive of the folder (which need not exist yet: its
  // nearest existing parent answers); false when the system cannot tell.
  virtual bool FreeBytes(const std::string& folder, uint64_t& bytes) = 0;
  static DiskSpace& Default();
};

inline bool FreeBytesOnDrive(const std::string& folder, uint64_t& bytes) {
  return Seam<DiskSpace>::Get().FreeBytes(folder, bytes);
}
