#pragma once

#include <string>

// A target holding one of the characters that are unsafe in URLs (apostrophe,
// space, < > " # + { } | ^ ~ [ ] and the backquote) is escaped before it
// reaches the shell.
bool HasUrlTrigger(const std::string& text);

// The program's own escaping, for systems whose shlwapi cannot canonicalise
// URLs: white space cut at both ends, then every space, < > " # + { } |
// backslash ^ ~ [ ] and backquote replaced, the backslash by "/", the others by
// "%" and their code in two upper-case hexadecimal digits.
void EscapeUrl(std::string& text);
