#pragma once

#include <cstddef>
#include <cstdint>

// The copy token of a compressed archive, E K offset length with K <= 9: the
// offset has max(1, K % 5) bytes, the length one byte for K < 5 and two from
// 5 on, both little-endian and unsigned. The reader of the stream, the
// unpacker and the compressor all take the layout from here, so that the three
// cannot come to disagree about a token.

// K of 10 and more is a run.
constexpr unsigned APK_LAST_COPY_KIND = 9;

constexpr size_t ApkCopyOffsetBytes(unsigned kind) { return kind % 5 == 0 ? 1 : kind % 5; }
constexpr size_t ApkCopyLengthBytes(unsigned kind) { return kind < 5 ? 1 : 2; }
// The whole token, escape and K included.
constexpr size_t ApkCopyTokenSize(unsigned kind) {
  return 2 + ApkCopyOffsetBytes(kind) + ApkCopyLengthBytes(kind);
}
// Escape, K, four offset bytes, two length bytes: no token is longer.
constexpr size_t APK_LONGEST_TOKEN = ApkCopyTokenSize(9);

// A readable copy token reads at most this many bytes from its escape byte on:
// its fields are taken in one eight-byte load, whatever their widths.
constexpr size_t APK_COPY_READ_SPAN = 2 + 8;

struct ApkCopyFields {
  uint32_t offset = 0;
  uint32_t length = 0;
  size_t size = 0;  // bytes of the token
};

namespace apk_copy_detail {
// What each K means to a reader, made from the widths above: the unpacker
// reads a token with one look-up and no arithmetic on K.
struct Layout {
  uint64_t offsetMask;
  uint32_t lengthMask;
  uint8_t offsetBits;
  uint8_t size;
};
constexpr Layout LayoutOf(unsigned kind) {
  return Layout{~uint64_t{0} >> (64 - 8 * ApkCopyOffsetBytes(kind)),
                ApkCopyLengthBytes(kind) == 1 ? 0xFFu : 0xFFFFu,
                static_cast<uint8_t>(8 * ApkCopyOffsetBytes(kind)),
                static_cast<uint8_t>(ApkCopyTokenSize(kind))};
}
constexpr Layout kLayouts[APK_LAST_COPY_KIND + 1] = {
    LayoutOf(0), LayoutOf(1), LayoutOf(2), LayoutOf(3), LayoutOf(4),
    LayoutOf(5), LayoutOf(6), LayoutOf(7), LayoutOf(8), LayoutOf(9)};
}  // namespace apk_copy_detail

// The fields of the copy token whose escape byte is at token[0] (token[1] <= 9).
// APK_COPY_READ_SPAN bytes from token on must be readable; those past the token
// are read and masked off, which costs the unpacker nothing per token.
inline ApkCopyFields ReadCopyToken(const unsigned char* token) {
  const apk_copy_detail::Layout& layout = apk_copy_detail::kLayouts[token[1]];
  const unsigned char* p = token + 2;
  // Written out byte by byte so that it means the same on any host; the
  // compilers make one load of it.
  const uint64_t fields = uint64_t{p[0]} | uint64_t{p[1]} << 8 | uint64_t{p[2]} << 16 |
                          uint64_t{p[3]} << 24 | uint64_t{p[4]} << 32 | uint64_t{p[5]} << 40 |
                          uint64_t{p[6]} << 48 | uint64_t{p[7]} << 56;
  ApkCopyFields copy;
  copy.offset = static_cast<uint32_t>(fields & layout.offsetMask);
  copy.length = static_cast<uint32_t>(fields >> layout.offsetBits) & layout.lengthMask;
  copy.size = layout.size;
  return copy;
}

// Writes the copy token with this K; its size. out must hold APK_LONGEST_TOKEN
// bytes, offset and length must fit the fields K gives them.
inline size_t WriteCopyToken(unsigned char* out, unsigned char escape, unsigned kind,
                             uint32_t offset, uint32_t length) {
  size_t at = 0;
  out[at++] = escape;
  out[at++] = static_cast<unsigned char>(kind);
  for (size_t i = 0; i < ApkCopyOffsetBytes(kind); ++i)
    out[at++] = static_cast<unsigned char>(offset >> (8 * i));
  for (size_t i = 0; i < ApkCopyLengthBytes(kind); ++i)
    out[at++] = static_cast<unsigned char>(length >> (8 * i));
  return at;
}
