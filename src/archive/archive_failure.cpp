/*
 * Puts archive failures into words. Callers fill a FailureReason, from the system's last error or
 * with one of the sentence builders here, and DescribeFailure joins it to the formatted message.
 * Nothing is shown or logged here, and the only lasting object is the default listener.
 */
#include "archive/archive_failure.h"

#include "archive/apk_format.h"
#include "platform/system_error.h"

FailureReason FailureReason::System() {
  FailureReason reason;
  // Only the number is kept; DescribeReason looks up its text later, when the last error may
  // already be another.
  reason.systemError = LastSystemError();
  return reason;
}

FailureReason FailureReason::Because(const std::string& detail, const std::string& entry) {
  FailureReason reason;
  reason.detail = detail;
  reason.entry = entry;
  return reason;
}

// With all three parts set, entry "a", detail "b" and a system text "c" give "entry a: b: c"; an
// empty part takes its separator with it.
std::string DescribeReason(const FailureReason& reason) {
  std::string why = reason.detail;
  if (reason.systemError != 0) {
    if (!why.empty()) why += ": ";
    why += SystemErrorText(reason.systemError);
  }
  if (reason.entry.empty()) return why;
  return "entry " + reason.entry + (why.empty() ? "" : ": " + why);
}

std::string NotStoredReason() { return "it does not begin with TOMA"; }

std::string CountReason(int32_t count) {
  return std::to_string(count) + " entries; an archive holds 1 to 1024";
}

std::string EndedReason(int64_t position, const char* part) {
  return "the archive ends at byte " + std::to_string(position) + ", in " + part;
}

// A negative size counts as 0, so the range never runs backwards: offset 100 with size -5 reads
// "bytes 100 to 100".
std::string OutsideReason(int64_t offset, int64_t size, int64_t archiveSize) {
  return "its data lies at bytes " + std::to_string(offset) + " to " +
         std::to_string(offset + (size > 0 ? size : 0)) + " of an archive of " +
         std::to_string(archiveSize);
}

std::string DescribeFailure(const ArchiveFailure& failure) {
  // Newlines at the end of the message are dropped so that the bracketed reason stays on the same
  // line.
  std::string line = FormatArchiveMessage(failure.format, failure.text);
  while (!line.empty() && line.back() == '\n') line.pop_back();
  const std::string why = DescribeReason(failure.reason);
  return why.empty() ? line : line + " (" + why + ")";
}

std::string NotCompressedReason() { return "it does not begin with ARPK"; }

std::string BadCopyReason(int64_t offset, int64_t length, int64_t produced, int64_t announced) {
  return "a copy of " + std::to_string(length) + " bytes from byte " + std::to_string(offset) +
         " at byte " + std::to_string(produced) + " of the " + std::to_string(announced) +
         " announced";
}

std::string OverrunReason(int64_t announced) {
  return "the stream goes on past the " + std::to_string(announced) + " bytes its header announces";
}

std::string ShortStreamReason(int64_t produced, int64_t announced) {
  return "the stream gives " + std::to_string(produced) + " bytes where its header announces " +
         std::to_string(announced);
}

namespace {
class Deaf : public ArchiveFailureListener {
 public:
  void Failed(const ArchiveFailure&) override {}
};
}  // namespace

ArchiveFailureListener& ArchiveFailureListener::Default() {
  // Built on first use and shared by every caller, who must not delete it.
  static Deaf listener;
  return listener;
}
