/*
 * Reads and writes a file directly through a POSIX descriptor, with no buffer in between. Each
 * opening call closes whatever was open, clears the failure flag and, on success, leaves the new
 * descriptor in handle_ for the other calls. Transfers run through one loop that hides short moves
 * and interrupted calls. Read and Write share the file position, which Seek sets, while ReadAt and
 * WriteAt carry their own offset and leave that position alone. Both writing calls pass their
 * outcome through Noted.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/binary_file.h"
#include "platform/native_path.h"

namespace {
// Large requests are split so that a single call never exceeds what read and
// write promise to handle in one go.
constexpr size_t kMaxCall = 1u << 30;

int Fd(intptr_t handle) { return static_cast<int>(handle); }

// Moves size bytes through call(done, ask), which moves at most ask bytes: the
// count moved, fewer only where the call moves nothing (the end of the file);
// -1 on an error.
template <class Call>
int64_t Repeat(size_t size, Call call) {
  size_t done = 0;
  // With size_t of 64 bits, 2.5 GiB goes as 1 GiB, 1 GiB and 0.5 GiB when each call moves all it
  // is asked. A size of zero makes no call and gives 0.
  while (done < size) {
    const ssize_t moved = call(done, size - done < kMaxCall ? size - done : kMaxCall);
    if (moved < 0) {
      // A signal came before anything moved, so done is unchanged and the same piece is asked for
      // again.
      if (errno == EINTR) continue;
      return -1;
    }
    // Without this stop a read at the end of the file would loop for ever, as done no longer
    // grows.
    if (moved == 0) break;
    done += static_cast<size_t>(moved);
  }
  return static_cast<int64_t>(done);
}
}  // namespace

bool BinaryFile::OpenForReading(const std::string& path) {
  Close();
  writeFailed_ = false;
  const int fd = open(ResolveNativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  // Opening a folder with O_RDONLY succeeds, so folders have to be turned away here.
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    // Set after close, which may itself change errno.
    errno = EISDIR;
    return false;
  }
  handle_ = fd;
  return true;
}

bool BinaryFile::Create(const std::string& path) {
  Close();
  writeFailed_ = false;
  const int fd =
      open(ResolveNativePath(path).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  handle_ = fd;
  return true;
}

bool BinaryFile::CreateNew(const std::string& path) {
  Close();
  writeFailed_ = false;
  // O_EXCL makes the test for an existing name and the creation one step, so an existing file is
  // never emptied.
  const int fd = open(ResolveNativePath(path).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  handle_ = fd;
  return true;
}

bool BinaryFile::Close() {
  if (handle_ == kClosed) return true;
  const bool ok = close(Fd(handle_)) == 0;
  // Forgotten even when close fails, so that a descriptor number the system may hand out again is
  // not closed twice.
  handle_ = kClosed;
  return ok;
}

int64_t BinaryFile::Read(void* buffer, size_t size) {
  char* out = static_cast<char*>(buffer);
  return Repeat(size, [&](size_t done, size_t ask) { return read(Fd(handle_), out + done, ask); });
}

bool BinaryFile::Write(const void* data, size_t size) {
  const char* in = static_cast<const char*>(data);
  // Both -1 and a short count differ from size, so only a complete write is a success.
  return Noted(Repeat(size, [&](size_t done, size_t ask) {
                 return write(Fd(handle_), in + done, ask);
               }) == static_cast<int64_t>(size));
}

int64_t BinaryFile::GetLength() {
  struct stat info;
  if (fstat(Fd(handle_), &info) != 0) return -1;
  return static_cast<int64_t>(info.st_size);
}

bool BinaryFile::Seek(int64_t offset) {
  if (offset < 0) return false;
  return lseek(Fd(handle_), static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

int64_t BinaryFile::ReadAt(int64_t offset, void* buffer, size_t size) {
  if (offset < 0) return -1;
  char* out = static_cast<char*>(buffer);
  return Repeat(size, [&](size_t done, size_t ask) {
    return pread(Fd(handle_), out + done, ask,
                 static_cast<off_t>(offset + static_cast<int64_t>(done)));
  });
}

bool BinaryFile::WriteAt(int64_t offset, const void* data, size_t size) {
  if (offset < 0) return Noted(false);
  const char* in = static_cast<const char*>(data);
  return Noted(Repeat(size, [&](size_t done, size_t ask) {
                 return pwrite(Fd(handle_), in + done, ask,
                               static_cast<off_t>(offset + static_cast<int64_t>(done)));
               }) == static_cast<int64_t>(size));
}

bool BinaryFile::SetTimes(int64_t accessTime, int64_t modifyTime) {
  timespec times[2] = {};
  times[0].tv_sec = static_cast<time_t>(accessTime);
  times[1].tv_sec = static_cast<time_t>(modifyTime);
  return futimens(Fd(handle_), times) == 0;
}

bool BinaryFile::Reserve(int64_t offset, int64_t size) {
  if (offset < 0 || size <= 0) return false;
  // KEEP_SIZE claims the blocks while GetLength goes on giving the old length.
  return fallocate(Fd(handle_), FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                   static_cast<off_t>(size)) == 0;
}
