/*
 * Hands out an archive's bytes as pointers into memory the source owns. One source copies pieces
 * into a heap buffer, so Allocate must succeed before Next. The other points into a mapped window
 * that follows the position, and reads through a buffer when mapping fails.
 */
#include "archive/stored_source.h"

#include <new>

bool FileSource::Allocate() {
  buffer_.reset(new (std::nothrow) unsigned char[APK_PIECE]);
  return buffer_ != nullptr;
}

size_t FileSource::Next(size_t size, const unsigned char*& bytes) {
  const int64_t got = file_.Read(buffer_.get(), size < APK_PIECE ? size : APK_PIECE);
  readFailed_ = got < 0;
  bytes = buffer_.get();
  return got > 0 ? static_cast<size_t>(got) : 0;
}

bool ViewSource::Open() {
  length_ = file_.GetLength();
  position_ = 0;
  return file_.IsOpen();
}

bool ViewSource::Seek(int64_t offset) {
  if (offset < 0) return false;
  position_ = offset;
  return true;
}

size_t ViewSource::Next(size_t size, const unsigned char*& bytes) {
  readFailed_ = false;
  // A length of -1 skips this test, and the end is then found by the read below.
  if (length_ >= 0 && position_ >= length_) return 0;
  if (size == 0) return 0;
  const int64_t left = length_ >= 0 ? length_ - position_ : static_cast<int64_t>(size);
  if (static_cast<int64_t>(size) > left) size = static_cast<size_t>(left);
  if (!view_.Holds(position_, 1) && length_ > 0) {
    // The view starts at or before the position, on a granularity multiple: were that 65536,
    // position 70000 would give start 65536 and offset 4464.
    const int64_t start = position_ - position_ % FileView::kGranularity;
    const int64_t reach = length_ - start;
    const size_t span =
        reach < static_cast<int64_t>(viewSize_) ? static_cast<size_t>(reach) : viewSize_;
    view_.Map(file_, start, span, true);
  }
  if (view_.Holds(position_, 1)) {
    const size_t offset = static_cast<size_t>(position_ - view_.Offset());
    // A request crossing the view's end is cut short there; the next call maps further on.
    const size_t inView = view_.Size() - offset;
    const size_t got = size < inView ? size : inView;
    bytes = view_.Data() + offset;
    position_ += static_cast<int64_t>(got);
    return got;
  }
  // No view to be had (a 32-bit address space can run short): the file itself.
  if (!buffer_) buffer_.reset(new (std::nothrow) unsigned char[APK_PIECE]);
  if (!buffer_) {
    readFailed_ = true;
    return 0;
  }
  const int64_t got = file_.ReadAt(position_, buffer_.get(), size < APK_PIECE ? size : APK_PIECE);
  readFailed_ = got < 0;
  if (got <= 0) return 0;
  bytes = buffer_.get();
  position_ += got;
  return static_cast<size_t>(got);
}
