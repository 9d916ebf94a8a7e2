#pragma once

#include <vector>

#include "archive/archive_failure.h"

// Keeps every archive failure as it is reported, reason and all.
class RecordingFailureListener : public ArchiveFailureListener {
 public:
  void Failed(const ArchiveFailure& failure) override { heard.push_back(failure); }
  std::vector<ArchiveFailure> heard;
};
