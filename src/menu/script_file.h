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

  // False at the end of the file when nothing was read.
  bool ReadLine(char* buffer, size_t size);

  // Gives a significant line back: the next ReadScriptLine returns it again,
  // as if the file had been positioned before it.
  void Unread(const char* line);
  bool TakeUnread(char* buffer, size_t size);

 private:
  bool Refill();

  FILE* file_ = nullptr;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  std::string unread_;
  bool hasUnread_ = false;
};
