#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A file read and written without a library buffer in between: each call is one
// system call (or a loop of them until the request is met), so a block handed
// to Write reaches the system as one block. Windows paths, as everywhere.
class BinaryFile {
 public:
  BinaryFile() = default;
  ~BinaryFile() { Close(); }
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;

  // An existing file, for reading; a folder is refused as Windows refuses it.
  bool OpenForReading(const std::string& path);
  // Creates the file, or truncates an existing one, for reading and writing.
  bool Create(const std::string& path);
  // Creates the file for reading and writing only when nothing is at the path
  // (matched without regard to case, as Windows matches names).
  bool CreateNew(const std::string& path);
  bool IsOpen() const { return handle_ != kClosed; }
  bool Close();

  // At the current position: the number of bytes read, fewer than asked only at
  // the end of the file; -1 on an error.
  int64_t Read(void* buffer, size_t size);
  // All bytes or false.
  bool Write(const void* data, size_t size);
  // The file's size in bytes; -1 when the system cannot tell.
  int64_t GetLength();
  // A Write or WriteAt since the file was opened fell short: what the file
  // holds is not what its writer meant, whoever checks at the end.
  bool WriteFailed() const { return writeFailed_; }
  // Moves the current position to offset from the start; a negative one fails.
  bool Seek(int64_t offset);

  // Positioned access in one call each. They leave the current position
  // undefined (Windows moves it), so a file is used either sequentially or
  // through these two only.
  int64_t ReadAt(int64_t offset, void* buffer, size_t size);
  bool WriteAt(int64_t offset, const void* data, size_t size);

  // Last-access and last-write times, in seconds since 1970 (UTC); the creation
  // time stays as it is.
  bool SetTimes(int64_t accessTime, int64_t modifyTime);

  // Claims the disk space for bytes [offset, offset + size) of the file ahead
  // of writing them, its length staying as it is: writing into space claimed
  // at once costs the file system less than claiming it block by block. A hint
  // only; false where the system takes none.
  bool Reserve(int64_t offset, int64_t size);

 private:
  friend class FileView;  // maps the open file

  bool Noted(bool written) {
    if (!written) writeFailed_ = true;
    return written;
  }

  static constexpr intptr_t kClosed = -1;  // also Windows' INVALID_HANDLE_VALUE
  intptr_t handle_ = kClosed;
  bool writeFailed_ = false;
};
