#pragma once

#include <cstddef>
#include <string>

// Keywords of the scripts and configuration files match without regard to the
// case of ASCII letters; bytes from 0x80 up are compared as they are.
inline char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Compares two texts with ASCII letters folded to lower case, bytes unsigned.
int CompareNoCase(const char* a, const char* b);
bool EqualsNoCase(const char* a, const char* b);
// The first strlen(prefix) bytes of text equal prefix, letters in any case.
bool StartsWithNoCase(const char* text, const char* prefix);

// Windows-1252 to UTF-8, for output made for other tools. The five bytes that
// code page leaves undefined map to the C1 controls of the same value, as
// Windows' own conversion does.
std::string Cp1252ToUtf8(const std::string& text);

// The other way, for text a user typed for the program: false when the text
// is no UTF-8 or holds a character the code page does not have.
bool Utf8ToCp1252(const std::string& text, std::string& out);
