#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/apk_format.h"
#include "archive/archive_failure.h"
#include "archive/compressed_input.h"
#include "platform/binary_file.h"

// Reading an archive without extracting it, shared by the listing and the
// verification: the stored archive's table and names from either variant, and
// the rest of it read to its end. Nothing is shown or logged; a failure is
// described as the extraction would report it.

struct ApkDirectory {
  bool compressed = false;
  int64_t announcedSize = 0;  // of a compressed archive: the stored archive inside
  int32_t totalSize = 0;
  std::vector<ApkEntry> entries;
};

// Where the table and names come from.
class TableSource : public NameSource {
 public:
  // Why the last ReadExactly that gave false failed, as the part being read
  // ("the table") would be reported.
  virtual int32_t Failure(const char* part, ArchiveFailure& failure) const = 0;
};

// A stored archive's file, read from where it stands.
class StoredTableSource : public TableSource {
 public:
  StoredTableSource(BinaryFile& file, const std::string& path) : file_(file), path_(path) {}
  bool ReadExactly(void* buffer, size_t size) override;
  int32_t Failure(const char* part, ArchiveFailure& failure) const override;
  // Reads on to the end of the file; APK_OK with its size, or the failure.
  int32_t ReadToEnd(int64_t& size, ArchiveFailure& failure);

 private:
  BinaryFile& file_;
  const std::string& path_;
  int64_t position_ = 0;
  int systemError_ = 0;  // of the last read that failed, rather than met the end
};

// A compressed archive's token stream, decoded on demand: the bytes asked for
// are kept (up to keep of them, since a copy may reach back to any of them),
// the rest is only counted and checked. Memory stays within keep whatever the
// archive's size.
class DecodedTableSource : public TableSource {
 public:
  DecodedTableSource(const std::string& path, size_t keep) : path_(path), keep_(keep) {}
  // Opens the archive and reads its header: APK_OK, or the failure.
  int32_t Open(ArchiveFailure& failure);
  int64_t Announced() const { return unpackedSize_; }
  bool ReadExactly(void* buffer, size_t size) override;
  int32_t Failure(const char* part, ArchiveFailure& failure) const override;
  // Whether the last failure was the limit of what is kept, not the stream.
  bool PassedTheLimit() const { return stopped_ == kTooLarge; }
  // Decodes the rest of the stream, keeping nothing more: APK_OK when the
  // stream, from its start, gives exactly the announced size with every copy
  // inside what it has produced; else the unpacking's failure.
  int32_t DecodeRest(ArchiveFailure& failure);

 private:
  enum Stopped { kNone, kEnded, kBadCopy, kOverrun, kTooLarge, kNoMemory };
  bool DecodeMore(bool keep);
  bool Stop(Stopped why) {
    stopped_ = why;
    return false;
  }

  const std::string& path_;
  const size_t keep_;
  CompressedInput input_;
  int64_t unpackedSize_ = 0;
  int64_t produced_ = 0;
  std::string decoded_;  // the first bytes produced, as far as they were asked for
  size_t read_ = 0;
  Stopped stopped_ = kNone;
  ApkToken last_;  // the token that stopped the stream
};

// The header, table and names from source. A failure names the part of the
// archive where it happened.
int32_t ReadTableAndNames(TableSource& source, ApkDirectory& directory, ArchiveFailure& failure);

// Opens an archive: APK_OK with compressed set when it begins with "ARPK", the
// file at its start; else "Can't read %s\n" with the system's reason.
int32_t OpenArchive(const std::string& path, BinaryFile& file, bool& compressed,
                    ArchiveFailure& failure);

// The first entry whose bytes do not lie inside a stored archive of
// archiveSize bytes, with the message its copy would give ("Seek error" before
// the start, "i/o error in file %s\n" with path past the end); APK_OK when all
// lie inside.
int32_t FindDataOutside(const std::vector<ApkEntry>& entries, int64_t archiveSize,
                        const std::string& path, ArchiveFailure& failure);
