#include "platform/profile_reader.h"

#include <cstring>

#include "platform/text.h"

namespace {

// What Windows trims around names and values: the ASCII blanks and controls
// 9 to 13, and Ctrl-Z, which old editors left at the end of files on CDs.
bool IsProfileSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1A; }

// Names match in any case of their ASCII letters; other bytes as they are.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

std::string Trimmed(const char* begin, const char* end) {
  while (begin < end && IsProfileSpace(static_cast<unsigned char>(*begin))) ++begin;
  while (end > begin && IsProfileSpace(static_cast<unsigned char>(end[-1]))) --end;
  return std::string(begin, end);
}

// Names and values end at a zero byte, as the system's strings do.
std::string UpToZero(const char* begin, const char* end) {
  const void* zero = std::memchr(begin, 0, static_cast<size_t>(end - begin));
  return std::string(begin, zero ? static_cast<const char*>(zero) : end);
}

// Code points 0x80..0x9F of Windows-1252.
const uint16_t kHighLetters[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ToCp1252(uint32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (int i = 0; i < 32; ++i) {
    if (kHighLetters[i] == code) return static_cast<char>(0x80 + i);
  }
  return '?';
}

std::string FromUtf16(const std::string& bytes, size_t start, bool bigEndian) {
  std::string out;
  for (size_t i = start; i + 1 < bytes.size(); i += 2) {
    const unsigned char first = static_cast<unsigned char>(bytes[i]);
    const unsigned char second = static_cast<unsigned char>(bytes[i + 1]);
    out += ToCp1252(bigEndian ? (first << 8 | second) : (second << 8 | first));
  }
  return out;
}

// A malformed sequence stands for one unknown character, as the system's
// conversion gives it.
std::string FromUtf8(const std::string& bytes, size_t start) {
  std::string out;
  size_t i = start;
  while (i < bytes.size()) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    uint32_t code = lead;
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, code = lead & 0x07;
    } else if (lead >= 0x80) {
      out += '?';
      ++i;
      continue;
    }
    size_t next = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++next) {
      if (next >= bytes.size() || (static_cast<unsigned char>(bytes[next]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      code = code << 6 | (static_cast<unsigned char>(bytes[next]) & 0x3F);
    }
    if (ok) {
      out += ToCp1252(code);
      i = next;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

}  // namespace

ProfileText::ProfileText(const std::string& bytes) {
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    Parse(FromUtf8(bytes, 3));
  } else if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    Parse(FromUtf16(bytes, 2, false));
  } else if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') {
    Parse(FromUtf16(bytes, 2, true));
  } else {
    Parse(bytes);
  }
}

void ProfileText::Parse(const std::string& text) {
  // Keys before the first section belong to a section without a name.
  sections_.assign(1, Section());
  const char* const end = text.data() + text.size();
  const char* next = text.data();
  while (next < end) {
    const char* lineStart = next;
    // A line ends at a line feed or a carriage return, whichever comes first;
    // the empty line between the two of CR LF goes with the blank lines.
    while (next < end && *next != '\n' && *next != '\r') ++next;
    const char* lineEnd = next;
    if (next < end) ++next;
    while (lineStart < lineEnd && IsProfileSpace(static_cast<unsigned char>(*lineStart)))
      ++lineStart;
    while (lineEnd > lineStart && IsProfileSpace(static_cast<unsigned char>(lineEnd[-1])))
      --lineEnd;
    if (lineStart == lineEnd) continue;

    if (*lineStart == '[') {
      const char* close = lineEnd - 1;
      while (close > lineStart && *close != ']') --close;
      if (close > lineStart) {
        Section section;
        section.name = UpToZero(lineStart + 1, close);
        section.name = Trimmed(section.name.data(), section.name.data() + section.name.size());
        sections_.push_back(std::move(section));
        continue;
      }
      // No closing bracket: an ordinary line of the section before.
    }

    Key key;
    const char* equals = static_cast<const char*>(
        std::memchr(lineStart, '=', static_cast<size_t>(lineEnd - lineStart)));
    if (equals) {
      key.name = UpToZero(lineStart, equals);
      key.name = Trimmed(key.name.data(), key.name.data() + key.name.size());
      const std::string value = Trimmed(equals + 1, lineEnd);
      key.value = UpToZero(value.data(), value.data() + value.size());
      key.hasValue = true;
    } else {
      key.name = UpToZero(lineStart, lineEnd);
    }
    sections_.back().keys.push_back(std::move(key));
  }
}

const std::string* ProfileText::Find(const std::string& sectionName,
                                     const std::string& keyName) const {
  const std::string wantedSection =
      Trimmed(sectionName.data(), sectionName.data() + sectionName.size());
  const std::string wantedKey = Trimmed(keyName.data(), keyName.data() + keyName.size());
  for (const Section& section : sections_) {
    if (!SameName(section.name, wantedSection)) continue;
    for (const Key& key : section.keys) {
      if (SameName(key.name, wantedKey)) return key.hasValue ? &key.value : nullptr;
    }
    return nullptr;  // only the first section of a name is searched
  }
  return nullptr;
}

namespace {

// The system copies a value into the caller's buffer and drops one pair of
// matching quotes around it; when the value only just fits, the cut falls one
// character early (a quirk kept so that both builds answer alike).
std::string CopyEntry(const std::string& value, size_t bufferSize) {
  size_t start = 0;
  bool quoted = false;
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
    quoted = true;
    start = 1;
  }
  const size_t length = value.size() - start;
  std::string out = value.substr(start, length < bufferSize - 1 ? length : bufferSize - 1);
  if (quoted && bufferSize >= length && !out.empty()) out.pop_back();
  return out;
}

std::string TrimmedDefault(const char* defaultValue) {
  std::string text = defaultValue ? defaultValue : "";
  // Trailing spaces go, though never the first character.
  while (text.size() > 1 && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string ProfileString(const ProfileText* file, const char* section, const char* key,
                          const char* defaultValue, size_t bufferSize) {
  if (bufferSize == 0) return std::string();
  const std::string fallback = TrimmedDefault(defaultValue);
  if (!file) return CopyEntry(fallback, bufferSize);
  const std::string* value = file->Find(section ? section : "", key ? key : "");
  return CopyEntry(value ? *value : fallback, bufferSize);
}

int32_t ProfileInt(const ProfileText* file, const char* section, const char* key,
                   int32_t defaultValue) {
  // The system reads the value into a buffer of 30 characters first.
  const std::string text = ProfileString(file, section, key, "", 30);
  if (text.empty()) return defaultValue;
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
  bool minus = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
  uint32_t base = 10;
  if (i + 1 < text.size() && text[i] == '0') {
    if (text[i + 1] == 'x') base = 16;
    if (text[i + 1] == 'o') base = 8;
    if (text[i + 1] == 'b') base = 2;
    if (base != 10) i += 2;
  }
  uint32_t total = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    uint32_t digit = 99;
    if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
    if (c >= 'A' && c <= 'Z') digit = static_cast<uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'z') digit = static_cast<uint32_t>(c - 'a' + 10);
    if (digit >= base) break;
    total = total * base + digit;  // wraps modulo 2^32, as the system's does
  }
  return static_cast<int32_t>(minus ? 0u - total : total);
}
