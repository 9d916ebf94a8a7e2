#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The escape byte a compressed archive of these bytes uses: one that occurs
// least often, since each of its occurrences costs a second byte.
unsigned char ChooseEscapeByte(const unsigned char* data, size_t size);

// The compressed archive ("ARPK", size, escape byte, tokens) of a stored
// archive's bytes; size must fit the format's signed 32-bit field. progress,
// when given, hears the bytes done of size, once per MiB or so.
std::string CompressArchive(
    const unsigned char* data, size_t size,
    const std::function<void(int64_t done, int64_t total)>& progress = nullptr);
