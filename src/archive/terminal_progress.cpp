/*
 * Draws caption, text, bar and percentage as one terminal line. Both setters store their values
 * and redraw it whole. When disabled they still store but write nothing, so drawn_ stays false and
 * the destructor erases nothing.
 */
#include "archive/terminal_progress.h"

namespace {
constexpr int kBarWidth = 30;
}

TerminalProgressWindow::TerminalProgressWindow(FILE* stream, bool enabled,
                                               const std::string& caption)
    : stream_(stream), enabled_(enabled), caption_(caption) {}

TerminalProgressWindow::~TerminalProgressWindow() {
  if (!drawn_) return;
  std::fputs("\r\x1b[K", stream_);
  std::fflush(stream_);
}

void TerminalProgressWindow::SetText(const std::string& text, int minimum, int maximum) {
  text_ = text;
  // The window's bar keeps its range in 16 bits; so does this one.
  minimum_ = minimum & 0xFFFF;
  maximum_ = maximum & 0xFFFF;
  Draw();
}

void TerminalProgressWindow::SetPos(int position) {
  position_ = position;
  Draw();
}

std::string TerminalProgressWindow::Line() const {
  // An empty or reversed range shows 0 instead of dividing by zero.
  const long long span = static_cast<long long>(maximum_) - minimum_;
  long long filled =
      span > 0 ? (static_cast<long long>(position_) - minimum_) * kBarWidth / span : 0;
  long long percent = span > 0 ? (static_cast<long long>(position_) - minimum_) * 100 / span : 0;
  // Clamping keeps both counts of bar characters from going negative before the casts to size_t.
  // Range 0 to 3 at position 1 gives 10 marks and 33%.
  filled = filled < 0 ? 0 : filled > kBarWidth ? kBarWidth : filled;
  percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  std::string line = caption_;
  if (!text_.empty()) line += ": " + text_;
  line += " [";
  line.append(static_cast<size_t>(filled), '#');
  line.append(static_cast<size_t>(kBarWidth - filled), '.');
  line += "] " + std::to_string(percent) + "%";
  return line;
}

void TerminalProgressWindow::Draw() {
  if (!enabled_) return;
  // The erase after the text removes the tail of a longer earlier line.
  std::fprintf(stream_, "\r%s\x1b[K", Line().c_str());
  std::fflush(stream_);
  drawn_ = true;
}
