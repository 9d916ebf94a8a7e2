#pragma once

#include <cstdio>
#include <string>

#include "platform/progress.h"

// The progress window of the command line: one line on a terminal, redrawn in
// place as the position moves, and erased when the work is done. Writes nothing
// when it is not enabled (the stream is no terminal).
class TerminalProgressWindow : public ProgressWindow {
 public:
  TerminalProgressWindow(FILE* stream, bool enabled, const std::string& caption);
  ~TerminalProgressWindow() override;
  void SetText(const std::string& text, int minimum, int maximum) override;
  void SetPos(int position) override;
  bool PumpMessages() override { return true; }

  // The line as drawn, without the carriage return that starts it.
  std::string Line() const;

 private:
  void Draw();

  FILE* stream_;
  bool enabled_;
  bool drawn_ = false;
  std::string caption_;
  std::string text_;
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
};
