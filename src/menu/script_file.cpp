/*
 * Serves lines from a block buffer that Refill reloads from the stream. NextLine hands out a line
 * in place when its line feed is already buffered, and otherwise lets ReadLine assemble it in the
 * caller's buffer. Both advance the same position and line counters, so calls may be mixed.
 */
#include "menu/script_file.h"

#include <cstring>

#include "platform/file_system.h"

namespace {
constexpr size_t kReadBlock = 64 * 1024;
}

bool ScriptFile::Open(const std::string& path) {
  Close();
  file_ = OpenFileStream(path, "rb");
  if (!file_) return false;
  buffer_.resize(kReadBlock);
  return true;
}

void ScriptFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  pos_ = end_ = 0;
  hasUnread_ = false;
  lineNumber_ = 0;
  nextLine_ = 1;
}

bool ScriptFile::Refill() {
  if (!file_) return false;
  pos_ = 0;
  end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  return end_ > 0;
}

size_t ScriptFile::ReadLine(char* out, size_t size) {
  if (size == 0) return 0;
  size_t copied = 0;
  // One byte is held back for the terminator; a line crossing a block boundary is joined over
  // several passes.
  while (copied + 1 < size) {
    if (pos_ == end_ && !Refill()) break;
    size_t take = end_ - pos_;
    if (take > size - 1 - copied) take = size - 1 - copied;
    const char* start = buffer_.data() + pos_;
    const void* newline = std::memchr(start, '\n', take);
    if (newline) take = static_cast<size_t>(static_cast<const char*>(newline) - start) + 1;
    std::memcpy(out + copied, start, take);
    copied += take;
    pos_ += take;
    if (newline) break;
  }
  out[copied] = 0;
  if (copied > 0) {
    lineNumber_ = nextLine_;
    // A piece without a line feed keeps the number: 3000 bytes read with size 1024 give pieces of
    // 1023, 1023 and 954 on one line.
    if (out[copied - 1] == '\n') ++nextLine_;
  }
  return copied;
}

char* ScriptFile::NextLine(char* out, size_t size) {
  if (pos_ < end_ && size > 1) {
    const size_t limit = end_ - pos_ < size - 1 ? end_ - pos_ : size - 1;
    char* start = buffer_.data() + pos_;
    if (char* newline = static_cast<char*>(std::memchr(start, '\n', limit))) {
      *newline = 0;  // the line feed is a blank: trimming would drop it anyway
      pos_ += static_cast<size_t>(newline - start) + 1;
      lineNumber_ = nextLine_++;
      return start;
    }
  }
  return ReadLine(out, size) > 0 ? out : nullptr;
}

void ScriptFile::Unread(const char* line) {
  // There is one slot, so a second call replaces the first line.
  unread_ = line;
  hasUnread_ = true;
  unreadLine_ = lineNumber_;
}

bool ScriptFile::TakeUnreadLine(char* out, size_t size) {
  hasUnread_ = false;
  lineNumber_ = unreadLine_;
  const size_t length = unread_.size() < size - 1 ? unread_.size() : size - 1;
  std::memcpy(out, unread_.data(), length);
  out[length] = 0;
  return true;
}
