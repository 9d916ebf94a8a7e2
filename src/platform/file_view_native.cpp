#include <sys/mman.h>

#include "platform/file_view.h"

bool FileView::Map(BinaryFile& file, int64_t offset, size_t size, bool whole) {
  Unmap();
  if (!file.IsOpen() || offset < 0 || offset % kGranularity != 0 || size == 0) return false;
  // A page first touched inside write() makes the kernel give up its copy,
  // clear what it had prepared and start again, costing more than the copy.
  void* base = mmap(nullptr, size, PROT_READ, MAP_SHARED | (whole ? MAP_POPULATE : 0),
                    static_cast<int>(file.handle_), static_cast<off_t>(offset));
  if (base == MAP_FAILED) return false;
  base_ = base;
  offset_ = offset;
  size_ = size;
  return true;
}

void FileView::Unmap() {
  if (base_) munmap(base_, size_);
  base_ = nullptr;
  offset_ = 0;
  size_ = 0;
}
