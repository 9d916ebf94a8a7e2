#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/binary_file.h"
#include "platform/file_view.h"

// Where a stored extraction takes its archive's bytes from: the archive's own
// file, read a piece at a time, or the temporary stored archive that the
// unpacking has just written and still holds open, read where the system keeps
// it without being read back through the file.
class StoredSource {
 public:
  virtual ~StoredSource() = default;

  // What reading needs, before anything is opened; false when memory is short.
  virtual bool Allocate() = 0;
  // False when the archive cannot be read at all.
  virtual bool Open() = 0;
  // The archive's size in bytes; -1 when the system cannot tell.
  virtual int64_t Length() = 0;
  // Up to size bytes from the current position, and at least one unless the
  // archive ends there or cannot be read: bytes points at them until the next
  // call. The position moves past them.
  virtual size_t Next(size_t size, const unsigned char*& bytes) = 0;
  // A negative offset fails.
  virtual bool Seek(int64_t offset) = 0;
  // The last Next that gave fewer bytes than asked met an error, not the end.
  virtual bool ReadFailed() const = 0;
};

// Whole pieces of this size move between the archive and the extracted files:
// here a system call per 32 KiB costs a plain copy loop a quarter of its time.
constexpr size_t APK_PIECE = size_t{1} << 20;

// A stored archive's file.
class FileSource : public StoredSource {
 public:
  explicit FileSource(const std::string& path) : path_(path) {}
  bool Allocate() override;
  bool Open() override { return file_.OpenForReading(path_); }
  int64_t Length() override { return file_.GetLength(); }
  size_t Next(size_t size, const unsigned char*& bytes) override;
  bool Seek(int64_t offset) override { return file_.Seek(offset); }
  bool ReadFailed() const override { return readFailed_; }

 private:
  const std::string& path_;
  BinaryFile file_;
  std::unique_ptr<unsigned char[]> buffer_;
  bool readFailed_ = false;
};

// A file this process holds open and no longer writes, read through views of
// up to viewSize bytes, one at a time; where the system will not map one, the
// bytes are read through the file instead.
class ViewSource : public StoredSource {
 public:
  ViewSource(BinaryFile& file, size_t viewSize) : file_(file), viewSize_(viewSize) {}
  bool Allocate() override { return true; }
  bool Open() override;
  int64_t Length() override { return length_; }
  size_t Next(size_t size, const unsigned char*& bytes) override;
  bool Seek(int64_t offset) override;
  bool ReadFailed() const override { return readFailed_; }

 private:
  BinaryFile& file_;
  const size_t viewSize_;
  FileView view_;
  std::unique_ptr<unsigned char[]> buffer_;  // only when a view cannot be had
  int64_t length_ = -1;
  int64_t position_ = 0;
  bool readFailed_ = false;
};
