#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The escape byte a compressed archive of these bytes uses: one that occurs
// least often, since each of its occurrences costs a second byte.
unsigned char ChooseEscapeByte(const unsigned char* data, size_t size);

// The compressed archive ("ARPK", size, escape byte, tokens) of a stored
// archive's bytes; size must fit the format's signed 32-bit field.
std::string CompressArchive(const unsigned char* data, size_t size);
