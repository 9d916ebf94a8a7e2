#pragma once

#include <string>

// Appends the lines of a text file to out, each followed by CR LF, as a file
// opened in text mode gives them (CR LF and LF both end a line, and a Ctrl-Z
// ends the text). A file that cannot be opened leaves out unchanged: false.
bool ReadTextFile(const std::string& path, std::string& out);
