#pragma once

#include <string>

// Collects what the process writes to its standard error stream while the object
// lives (at the file-descriptor level, so every writer is caught).
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Everything written so far; ends the capture.
  std::string Finish();

 private:
  int saved_ = -1;
  std::string path_;
  std::string text_;
  bool finished_ = false;
};
