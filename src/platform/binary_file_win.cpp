#include <windows.h>

#include "platform/binary_file.h"
#include "platform/file_times_win.h"

namespace {
// ReadFile and WriteFile take 32-bit counts.
constexpr size_t kMaxCall = 1u << 30;

HANDLE Handle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

OVERLAPPED At(int64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<uint64_t>(offset) & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
  return at;
}
}  // namespace

bool BinaryFile::OpenForReading(const std::string& path) {
  Close();
  // Shared as the C library shares a file it opens, so that others may read and
  // write it meanwhile.
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  handle_ = reinterpret_cast<intptr_t>(file);
  return true;
}

bool BinaryFile::Create(const std::string& path) {
  Close();
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  handle_ = reinterpret_cast<intptr_t>(file);
  return true;
}

bool BinaryFile::Close() {
  if (handle_ == kClosed) return true;
  const bool ok = CloseHandle(Handle(handle_)) != 0;
  handle_ = kClosed;
  return ok;
}

int64_t BinaryFile::Read(void* buffer, size_t size) {
  char* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < size) {
    const size_t ask = size - done < kMaxCall ? size - done : kMaxCall;
    DWORD got = 0;
    if (!ReadFile(Handle(handle_), out + done, static_cast<DWORD>(ask), &got, nullptr)) return -1;
    if (got == 0) break;
    done += got;
  }
  return static_cast<int64_t>(done);
}

bool BinaryFile::Write(const void* data, size_t size) {
  const char* in = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    const size_t ask = size - done < kMaxCall ? size - done : kMaxCall;
    DWORD put = 0;
    if (!WriteFile(Handle(handle_), in + done, static_cast<DWORD>(ask), &put, nullptr) ||
        put == 0) {
      return false;
    }
    done += put;
  }
  return true;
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
  size_t done = 0;
  while (done < size) {
    const size_t ask = size - done < kMaxCall ? size - done : kMaxCall;
    OVERLAPPED at = At(offset + static_cast<int64_t>(done));
    DWORD got = 0;
    if (!ReadFile(Handle(handle_), out + done, static_cast<DWORD>(ask), &got, &at)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      return -1;
    }
    if (got == 0) break;
    done += got;
  }
  return static_cast<int64_t>(done);
}

bool BinaryFile::WriteAt(int64_t offset, const void* data, size_t size) {
  if (offset < 0) return false;
  const char* in = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    const size_t ask = size - done < kMaxCall ? size - done : kMaxCall;
    OVERLAPPED at = At(offset + static_cast<int64_t>(done));
    DWORD put = 0;
    if (!WriteFile(Handle(handle_), in + done, static_cast<DWORD>(ask), &put, &at) || put == 0)
      return false;
    done += put;
  }
  return true;
}

bool BinaryFile::SetTimes(int64_t accessTime, int64_t modifyTime) {
  const FILETIME access = UnixToFileTime(accessTime);
  const FILETIME modify = UnixToFileTime(modifyTime);
  return SetFileTime(Handle(handle_), nullptr, &access, &modify) != 0;
}
