#include "resources/text_file.h"

#include <cstdio>

#include "platform/file_system.h"

bool ReadTextFile(const std::string& path, std::string& out) {
  // Read as bytes and turned into lines here, so that both builds see the
  // same text: the C library of Linux knows no text mode.
  FILE* file = OpenFileStream(path, "rb");
  if (!file) return false;
  std::string line;
  bool pending = false;  // a line has begun that no line feed has ended yet
  char block[4096];
  size_t got;
  bool ended = false;
  while (!ended && (got = std::fread(block, 1, sizeof block, file)) > 0) {
    for (size_t i = 0; i < got; ++i) {
      const char c = block[i];
      if (c == '\x1A') {
        ended = true;
        break;
      }
      if (c == '\n') {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out += line;
        out += "\r\n";
        line.clear();
        pending = false;
      } else {
        line += c;
        pending = true;
      }
    }
  }
  std::fclose(file);
  if (pending) {
    out += line;
    out += "\r\n";
  }
  return true;
}
