#include "archive/archive_failure.h"

#include "platform/system_error.h"

FailureReason FailureReason::System() {
  FailureReason reason;
  reason.systemError = LastSystemError();
  return reason;
}

FailureReason FailureReason::Because(const std::string& detail, const std::string& entry) {
  FailureReason reason;
  reason.detail = detail;
  reason.entry = entry;
  return reason;
}

std::string DescribeReason(const FailureReason& reason) {
  std::string why = reason.detail;
  if (reason.systemError != 0) {
    if (!why.empty()) why += ": ";
    why += SystemErrorText(reason.systemError);
  }
  if (reason.entry.empty()) return why;
  return "entry " + reason.entry + (why.empty() ? "" : ": " + why);
}

namespace {
class Deaf : public ArchiveFailureListener {
 public:
  void Failed(const ArchiveFailure&) override {}
};
}  // namespace

ArchiveFailureListener& ArchiveFailureListener::Default() {
  static Deaf listener;
  return listener;
}
