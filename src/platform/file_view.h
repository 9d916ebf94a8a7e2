#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/binary_file.h"

// A window onto part of an open file, mapped into memory for reading: the
// file's bytes are read where the system keeps them, with no copy and no call
// per block. A 32-bit program cannot map an archive of hundreds of megabytes
// whole, so a reader maps a window at a time.
//
// A view shows what the file held when it was mapped and what is written to
// those bytes later through the file (the system keeps one copy of the file's
// pages); its bytes must lie within the file for as long as it is mapped.
class FileView {
 public:
  // Views begin at multiples of this (Windows' allocation granularity; a
  // multiple of the page size here and there).
  static constexpr int64_t kGranularity = 65536;

  FileView() = default;
  ~FileView() { Unmap(); }
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;

  // size bytes of file from offset (a multiple of kGranularity), all within the
  // file as it is now; false when the system refuses. Replaces the view held.
  // whole: every page is to be read, so all are mapped at once rather than
  // each at its first touch.
  bool Map(BinaryFile& file, int64_t offset, size_t size, bool whole = false);
  void Unmap();

  bool IsMapped() const { return base_ != nullptr; }
  const unsigned char* Data() const { return static_cast<const unsigned char*>(base_); }
  int64_t Offset() const { return offset_; }
  size_t Size() const { return size_; }
  // The view holds [offset, offset + size).
  bool Holds(int64_t offset, size_t size) const {
    return base_ && offset >= offset_ &&
           offset + static_cast<int64_t>(size) <= offset_ + static_cast<int64_t>(size_);
  }

 private:
  void* base_ = nullptr;
  int64_t offset_ = 0;
  size_t size_ = 0;
};
