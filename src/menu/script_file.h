#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// A script file read line by line through a large buffer, with the semantics of
// fgets: a line is at most size - 1 bytes and keeps its line feed when it fits.
// Bytes are read as they are; the carriage return of a CR LF line end is a blank
// and goes with the trimming, so the pieces come out as a text stream gives them.
class ScriptFile {
 public:
  ScriptFile() = default;
  ~ScriptFile() { Close(); }
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;

  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // The number of bytes read (a terminator follows them); 0 at the end of the file.
  size_t ReadLine(char* buffer, size_t size);

  // The same line as ReadLine(buffer, size) would give, without its line feed,
  // terminated; when the whole line already lies in the file's own buffer it is
  // returned there, uncopied. Valid until the next read. Null at the end.
  char* NextLine(char* buffer, size_t size);

  // Gives a significant line back: the next ReadScriptLine returns it again,
  // as if the file had been positioned before it.
  void Unread(const char* line);
  bool TakeUnread(char* buffer, size_t size) { return hasUnread_ && TakeUnreadLine(buffer, size); }

  // The line of the file, from 1, on which the piece read last began (a line
  // given back counts as its own line again); 0 before the first.
  int LineNumber() const { return lineNumber_; }

 private:
  bool Refill();
  bool TakeUnreadLine(char* buffer, size_t size);

  FILE* file_ = nullptr;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  std::string unread_;
  bool hasUnread_ = false;
  int lineNumber_ = 0;
  int nextLine_ = 1;  // the line the next piece begins on
  int unreadLine_ = 0;
};
