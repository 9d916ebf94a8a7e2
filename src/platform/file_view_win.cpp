#include <windows.h>

#include "platform/file_view.h"

bool FileView::Map(BinaryFile& file, int64_t offset, size_t size, bool) {
  Unmap();
  if (!file.IsOpen() || offset < 0 || offset % kGranularity != 0 || size == 0) return false;
  // A mapping of the file as long as it is now; the view keeps it alive, so it
  // is closed at once, and the next view, of a file that may have grown since,
  // makes its own.
  HANDLE mapping = CreateFileMappingA(reinterpret_cast<HANDLE>(file.handle_), nullptr,
                                      PAGE_READONLY, 0, 0, nullptr);
  if (!mapping) return false;
  const uint64_t at = static_cast<uint64_t>(offset);
  void* base = MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(at >> 32),
                             static_cast<DWORD>(at & 0xFFFFFFFFu), size);
  CloseHandle(mapping);
  if (!base) return false;
  base_ = base;
  offset_ = offset;
  size_ = size;
  return true;
}

void FileView::Unmap() {
  if (base_) UnmapViewOfFile(base_);
  base_ = nullptr;
  offset_ = 0;
  size_ = 0;
}
