/*
 * Compares byte strings with ASCII case folded and converts text between Windows-1252 and UTF-8.
 * Both conversions share one table for the bytes 0x80 to 0x9F, read by index one way and searched
 * the other way, so that they stay each other's inverse; the remaining bytes equal their code
 * points.
 */
#include "platform/text.h"

#include <cstdint>

int CompareNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const unsigned char ca = static_cast<unsigned char>(FoldAscii(*a));
    const unsigned char cb = static_cast<unsigned char>(FoldAscii(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    // The two bytes are equal here, so a zero ends both texts at once.
    if (ca == 0) return 0;
  }
}

bool EqualsNoCase(const char* a, const char* b) { return CompareNoCase(a, b) == 0; }

bool StartsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix) {
    if (FoldAscii(*text) != FoldAscii(*prefix)) return false;  // also stops at text's end
  }
  return true;
}

namespace {
// Code points of 0x80..0x9F in Windows-1252.
const uint16_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

std::string Cp1252ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (unsigned char c : text) {
    uint32_t code = c;
    if (c >= 0x80 && c <= 0x9F) code = kHighControls[c - 0x80];
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      // Two bytes carry 5 and 6 bits: 0xE9 becomes 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      // Only table entries get this far: byte 0x80 is U+20AC and becomes 0xE2 0x82 0xAC.
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

bool Utf8ToCp1252(const std::string& text, std::string& out) {
  std::string converted;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // Length 0 rejects stray continuation bytes and four-byte leads alike; the code page has no
    // character above U+FFFF.
    size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || i + length > text.size()) return false;
    uint32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : (lead & 0x0F);
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms are no UTF-8.
    if ((length == 2 && code < 0x80) || (length == 3 && code < 0x800)) return false;
    i += length;
    // Code points 0x80 to 0x9F are left to the table, where only the five undefined bytes stand
    // for themselves: U+0081 passes, U+0080 fails.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      converted += static_cast<char>(code);
      continue;
    }
    int byte = -1;
    for (int k = 0; k < 32; ++k) {
      if (kHighControls[k] == code) byte = 0x80 + k;
    }
    if (byte < 0) return false;
    converted += static_cast<char>(byte);
  }
  // Assigned only on success, so a failed conversion leaves out as it was.
  out = converted;
  return true;
}
