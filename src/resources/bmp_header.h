#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "resources/skin_bitmap.h"

// What a .bmp file says of its picture, checked the way a bitmap loader checks
// it before it decodes anything: the "BM" mark, a header it knows (12, 40, 52,
// 56, 108 or 124 bytes), one plane, a depth of 1, 4, 8, 16, 24 or 32 bits, a
// compression that fits the depth, a size of at least 1 x 1, and, unless the
// pixels are run-length coded, all the rows inside the file. info gets the
// width, the height (upwards) and the depth, with rows padded to two bytes as
// a device-dependent bitmap keeps them. False for anything else.
bool ReadBmpHeader(const uint8_t* data, size_t size, BitmapInfo& info);

// The same check of a whole file; false also when it cannot be read.
bool ReadBmpFile(const std::string& path, BitmapInfo& info);
