#pragma once

#include <cstdint>
#include <string>

#include "platform/seam.h"

// What a failure's message leaves out: the system's reason, the entry it
// concerns, and our own account where no system call failed. setup.exe shows
// the message alone, word for word; the command-line tool tells the rest too.
struct FailureReason {
  int systemError = 0;  // 0: no system call failed
  std::string entry;    // the entry's name as stored, or empty
  std::string detail;   // empty where the system's reason says it all

  // The reason of the system call that has just failed; call it first thing.
  static FailureReason System();
  static FailureReason Because(const std::string& detail, const std::string& entry = std::string());
};

struct ArchiveFailure {
  const char* format = "";  // the message, its "%s" filled with text
  std::string text;
  FailureReason reason;
};

// "entry NAME: detail", the entry or the detail alone, or the system's words;
// empty when there is nothing to add to the message.
std::string DescribeReason(const FailureReason& reason);

// The accounts of an archive's damage, the same from every reader.
std::string NotStoredReason();
std::string CountReason(int32_t count);
// The archive ends at position, inside part ("the table").
std::string EndedReason(int64_t position, const char* part);
// The entry's data does not lie within an archive of archiveSize bytes.
std::string OutsideReason(int64_t offset, int64_t size, int64_t archiveSize);
std::string NotCompressedReason();
std::string BadCopyReason(int64_t offset, int64_t length, int64_t produced, int64_t announced);
std::string OverrunReason(int64_t announced);
std::string ShortStreamReason(int64_t produced, int64_t announced);

// A failure's whole line: the message, and the reason in brackets after it.
std::string DescribeFailure(const ArchiveFailure& failure);

// Told of every failure as it is reported, before its message box. The
// default hears nothing.
class ArchiveFailureListener {
 public:
  virtual ~ArchiveFailureListener() = default;
  virtual void Failed(const ArchiveFailure& failure) = 0;
  static ArchiveFailureListener& Default();
};
