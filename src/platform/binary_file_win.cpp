/*
 * Reads and writes a file through a Win32 handle kept as an integer in handle_. Each opening call
 * first closes the old file and clears the failure flag, and a failed one leaves the object
 * closed. Transfers run through one loop that cuts them into pieces a 32-bit count can hold. Read
 * and Write go on from the file pointer, while ReadAt and WriteAt name their place in an
 * OVERLAPPED block. Both writing calls pass their outcome through Noted.
 */
#include <windows.h>

#include "platform/binary_file.h"
#include "platform/file_times_win.h"

namespace {
// ReadFile and WriteFile take 32-bit counts.
constexpr size_t kMaxCall = 1u << 30;

HANDLE Handle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Moves size bytes through call(done, ask, moved): the count moved, fewer only
// where a call moves nothing (the end of the file); -1 on an error.
template <class Call>
int64_t Repeat(size_t size, Call call) {
  size_t done = 0;
  while (done < size) {
    DWORD moved = 0;
    if (!call(done, static_cast<DWORD>(size - done < kMaxCall ? size - done : kMaxCall), moved))
      return -1;
    // At the end of the file a call succeeds with nothing moved; going on would never finish.
    if (moved == 0) break;
    done += moved;
  }
  return static_cast<int64_t>(done);
}

// Splits an offset into the two 32-bit halves Win32 wants: 0x100000010 becomes Offset 0x10 and
// OffsetHigh 1. The event handle stays null.
OVERLAPPED At(int64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<uint64_t>(offset) & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
  return at;
}
}  // namespace

bool BinaryFile::OpenForReading(const std::string& path) {
  Close();
  writeFailed_ = false;
  // Shared as the C library shares a file it opens, so that others may read and
  // write it meanwhile.
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  // CreateFileA reports failure with INVALID_HANDLE_VALUE, not null, so a null test would miss it.
  if (file == INVALID_HANDLE_VALUE) return false;
  handle_ = reinterpret_cast<intptr_t>(file);
  return true;
}

bool BinaryFile::Create(const std::string& path) {
  Close();
  writeFailed_ = false;
  // CREATE_ALWAYS empties a file that is already there. Read access is asked for too, so that what
  // was written can be read back through the same handle.
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  handle_ = reinterpret_cast<intptr_t>(file);
  return true;
}

bool BinaryFile::CreateNew(const std::string& path) {
  Close();
  writeFailed_ = false;
  // CREATE_NEW fails when the name exists, with no gap between the test and the creation.
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  handle_ = reinterpret_cast<intptr_t>(file);
  return true;
}

bool BinaryFile::Close() {
  if (handle_ == kClosed) return true;
  const bool ok = CloseHandle(Handle(handle_)) != 0;
  // Cleared whatever CloseHandle said, so that a second Close does nothing and gives true.
  handle_ = kClosed;
  return ok;
}

int64_t BinaryFile::Read(void* buffer, size_t size) {
  char* out = static_cast<char*>(buffer);
  return Repeat(size, [&](size_t done, DWORD ask, DWORD& moved) {
    return ReadFile(Handle(handle_), out + done, ask, &moved, nullptr) != 0;
  });
}

bool BinaryFile::Write(const void* data, size_t size) {
  const char* in = static_cast<const char*>(data);
  return Noted(Repeat(size, [&](size_t done, DWORD ask, DWORD& moved) {
                 return WriteFile(Handle(handle_), in + done, ask, &moved, nullptr) != 0;
               }) == static_cast<int64_t>(size));
}

int64_t BinaryFile::GetLength() {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(Handle(handle_), &size)) return -1;
  return size.QuadPart;
}

bool BinaryFile::Seek(int64_t offset) {
  if (offset < 0) return false;
  LARGE_INTEGER to;
  to.QuadPart = offset;
  return SetFilePointerEx(Handle(handle_), to, nullptr, FILE_BEGIN) != 0;
}

int64_t BinaryFile::ReadAt(int64_t offset, void* buffer, size_t size) {
  if (offset < 0) return -1;
  char* out = static_cast<char*>(buffer);
  return Repeat(size, [&](size_t done, DWORD ask, DWORD& moved) {
    // The handle was opened without FILE_FLAG_OVERLAPPED, so the call still waits for its data,
    // and the block only says where to start. It also moves the file pointer, so a later Read
    // needs a Seek first.
    OVERLAPPED at = At(offset + static_cast<int64_t>(done));
    if (ReadFile(Handle(handle_), out + done, ask, &moved, &at)) return true;
    moved = 0;
    // With an OVERLAPPED block the end of the file comes back as an error. Giving true with moved
    // at 0 ends the loop normally, with the count read so far.
    return GetLastError() == ERROR_HANDLE_EOF;  // reading from past the end
  });
}

bool BinaryFile::WriteAt(int64_t offset, const void* data, size_t size) {
  // A refused offset goes through Noted just as a failed write does.
  if (offset < 0) return Noted(false);
  const char* in = static_cast<const char*>(data);
  return Noted(Repeat(size, [&](size_t done, DWORD ask, DWORD& moved) {
                 OVERLAPPED at = At(offset + static_cast<int64_t>(done));
                 return WriteFile(Handle(handle_), in + done, ask, &moved, &at) != 0;
               }) == static_cast<int64_t>(size));
}

bool BinaryFile::SetTimes(int64_t accessTime, int64_t modifyTime) {
  const FILETIME access = UnixToFileTime(accessTime);
  const FILETIME modify = UnixToFileTime(modifyTime);
  // The null leaves the creation time as it is.
  return SetFileTime(Handle(handle_), nullptr, &access, &modify) != 0;
}

// Windows XP has no call that claims space without setting the length (and
// setting it first would make NTFS write zeros up to it).
bool BinaryFile::Reserve(int64_t, int64_t) { return false; }
