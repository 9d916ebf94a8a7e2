#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Archives made by the tests, byte by byte, without the program's own writer:
// a stored archive from entries whose every field may be set, a compressed one
// from hand-picked tokens, and a plain decoder that keeps the fast one honest.

namespace apk_fixture {

inline void PutLe(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct Entry {
  std::string name;
  std::string data;
  int32_t accessTime = 1000000000;
  int32_t modifyTime = 1100000000;
  // Overrides of the fields the builder would compute.
  bool setOffset = false;
  int32_t offset = 0;
  bool setSize = false;
  int32_t size = 0;
  bool setNameLength = false;
  int32_t nameLength = 0;
  bool noZero = false;  // the name is stored without its terminating zero
};

// Header, table, names and the data in table order; the data may be moved by
// giving offsets. The count and the total size are the true ones unless given.
constexpr int64_t kTrue = INT64_MIN;
inline std::string Stored(const std::vector<Entry>& entries, int64_t count = kTrue,
                          int64_t totalSize = kTrue) {
  std::string names;
  for (const Entry& e : entries) names += e.name + (e.noZero ? "" : std::string(1, '\0'));
  const size_t dataStart = 12 + 20 * entries.size() + names.size();
  std::string out = "TOMA";
  int64_t total = 0;
  for (const Entry& e : entries) total += static_cast<int64_t>(e.data.size());
  PutLe(out, static_cast<uint32_t>(totalSize != kTrue ? totalSize : total), 4);
  PutLe(out, static_cast<uint32_t>(count != kTrue ? count : static_cast<int64_t>(entries.size())),
        4);
  size_t offset = dataStart;
  for (const Entry& e : entries) {
    PutLe(out, static_cast<uint32_t>(e.setOffset ? e.offset : static_cast<int32_t>(offset)), 4);
    PutLe(out, static_cast<uint32_t>(e.setSize ? e.size : static_cast<int32_t>(e.data.size())), 4);
    const int32_t nameLength = static_cast<int32_t>(e.name.size() + (e.noZero ? 0 : 1));
    PutLe(out, static_cast<uint32_t>(e.setNameLength ? e.nameLength : nameLength), 4);
    PutLe(out, static_cast<uint32_t>(e.accessTime), 4);
    PutLe(out, static_cast<uint32_t>(e.modifyTime), 4);
    offset += e.data.size();
  }
  out += names;
  for (const Entry& e : entries) out += e.data;
  return out;
}

inline Entry File(const std::string& name, const std::string& data) {
  Entry e;
  e.name = name;
  e.data = data;
  return e;
}

// A compressed stream written token by token.
class Tokens {
 public:
  Tokens(int32_t unpackedSize, unsigned char escape) : escape_(escape) {
    out_ = "ARPK";
    PutLe(out_, static_cast<uint32_t>(unpackedSize), 4);
    out_ += static_cast<char>(escape);
  }
  // Literal bytes, the escape byte doubled.
  Tokens& Literals(const std::string& bytes) {
    for (char c : bytes) {
      out_ += c;
      if (static_cast<unsigned char>(c) == escape_) out_ += c;
    }
    return *this;
  }
  Tokens& Run(unsigned char byte, int count) {
    out_ += static_cast<char>(escape_);
    out_ += static_cast<char>(count + 5);
    out_ += static_cast<char>(byte);
    return *this;
  }
  // A copy in the form of code k (0..9).
  Tokens& Copy(int k, uint64_t offset, uint32_t length) {
    out_ += static_cast<char>(escape_);
    out_ += static_cast<char>(k);
    PutLe(out_, offset, k % 5 == 0 ? 1 : k % 5);
    PutLe(out_, length, k < 5 ? 1 : 2);
    return *this;
  }
  Tokens& Raw(const std::string& bytes) {
    out_ += bytes;
    return *this;
  }
  const std::string& Bytes() const { return out_; }

 private:
  unsigned char escape_;
  std::string out_;
};

// The plain decoder: false for a stream the format does not allow (a copy out
// of range, or a size other than announced).
inline bool Decode(const std::string& archive, std::string& out) {
  out.clear();
  if (archive.size() < 4 || archive.compare(0, 4, "ARPK") != 0) return false;
  auto at = [&](size_t i) -> unsigned char {
    return i < archive.size() ? static_cast<unsigned char>(archive[i]) : 0;
  };
  const int32_t size =
      static_cast<int32_t>(at(4) | at(5) << 8 | at(6) << 16 | static_cast<uint32_t>(at(7)) << 24);
  const unsigned char escape = at(8);
  size_t i = 9;
  while (i < archive.size()) {
    const unsigned char x = at(i++);
    if (x != escape) {
      out += static_cast<char>(x);
      continue;
    }
    const unsigned char k = at(i++);
    if (k == escape) {
      out += static_cast<char>(x);
    } else if (k >= 10) {
      out.append(k - 5u, static_cast<char>(at(i++)));
    } else {
      const int offsetBytes = k % 5 == 0 ? 1 : k % 5;
      uint64_t offset = 0, length = 0;
      for (int b = 0; b < offsetBytes; ++b) offset |= uint64_t{at(i++)} << (8 * b);
      for (int b = 0; b < (k < 5 ? 1 : 2); ++b) length |= uint64_t{at(i++)} << (8 * b);
      if (offset + length > out.size() || out.size() + length > static_cast<uint64_t>(size))
        return false;
      out += out.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
    }
  }
  return static_cast<int64_t>(out.size()) == size;
}

// Bytes that a compressor cannot shrink, the same for every run of a test.
inline std::string Noise(size_t size, uint32_t seed) {
  std::string out(size, '\0');
  uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
  for (char& c : out) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    c = static_cast<char>(state >> 24);
  }
  return out;
}

}  // namespace apk_fixture
