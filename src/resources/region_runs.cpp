#include "resources/region_runs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The rectangle buffer: the header and room for a number of rectangles, grown
// 100 rectangles at a time when a rectangle finds it full, and handed on as
// soon as it holds 2000 (so it never grows past that, the count starting again
// after each batch). The count and the bounds go into the header only then:
// while rectangles come in, the scanner moves a cursor of its own.
class RegionBuffer {
 public:
  explicit RegionBuffer(RegionBatches& batches) : batches_(batches) {}
  ~RegionBuffer() { std::free(data_); }

  Rect* First() const { return reinterpret_cast<Rect*>(data_ + 1); }
  Rect* End() const { return First() + capacity_; }
  Rect* BatchEnd() const { return First() + REGION_BATCH; }

  // Room for 100 more; `next` is where the cursor stands, and where it stands
  // in the grown buffer comes back (null when there is no memory for it).
  Rect* Grow(Rect* next) {
    const size_t used = data_ ? static_cast<size_t>(next - First()) : 0;
    const size_t capacity = capacity_ + REGION_GROWTH;
    void* grown = std::realloc(data_, REGION_HEADER_SIZE + capacity * sizeof(Rect));
    if (!grown) return nullptr;
    if (!data_) new (grown) RegionDataHeader();
    data_ = static_cast<RegionDataHeader*>(grown);
    capacity_ = capacity;
    return First() + used;
  }

  // Runs of one row, left to right, go in together: the first has the
  // smallest left and the last the largest right, so the bounds grow once a row.
  void Widen(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    bound_.left = std::min(bound_.left, left);
    bound_.top = std::min(bound_.top, top);
    bound_.right = std::max(bound_.right, right);
    bound_.bottom = std::max(bound_.bottom, bottom);
  }

  // The rectangles up to `next` go on as one batch; false without memory.
  bool HandOn(Rect* next) {
    if (!data_ && !(next = Grow(next))) return false;
    data_->nCount = static_cast<uint32_t>(next - First());
    data_->rcBound = bound_;
    batches_.Add(data_, REGION_HEADER_SIZE + capacity_ * sizeof(Rect));
    bound_ = RegionDataHeader().rcBound;
    return true;
  }

 private:
  RegionBatches& batches_;
  RegionDataHeader* data_ = nullptr;
  size_t capacity_ = 0;
  Rect bound_ = RegionDataHeader().rcBound;
};

// The number of the lowest bit set in a word that is not 0 (both our
// compilers have it as one instruction).
inline int32_t LowestBit(uint64_t word) { return __builtin_ctzll(word); }

#if defined(__SSE2__)
// Bit i set when pixel i of the 64 differs from the key. With SSE2 (every
// x86-64), sixteen pixels are compared at once and their sixteen answers
// narrowed to one byte each and gathered by movemask.
inline uint64_t DifferFromKey64(const uint8_t* pixels, uint64_t keyPair) {
  const __m128i mask = _mm_set1_epi32(0x00FFFFFF);
  const __m128i key = _mm_set1_epi32(static_cast<int>(keyPair & 0x00FFFFFF));
  uint64_t equal = 0;
  for (int32_t i = 0; i < 64; i += 16) {
    const __m128i* p = reinterpret_cast<const __m128i*>(pixels + 4 * i);
    const __m128i a = _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(p), mask), key);
    const __m128i b = _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(p + 1), mask), key);
    const __m128i c = _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(p + 2), mask), key);
    const __m128i d = _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(p + 3), mask), key);
    const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    equal |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(bytes))) << i;
  }
  return ~equal;
}
#else
// A pixel is four bytes in memory: blue, green, red, unused. Two pixels are
// read as one 64-bit word and compared with the key under a mask, each half on
// its own: a half that differs from the key, being below 2^24 after the mask,
// sets its top bit when 0x7FFFFFFF is added to it, and no carry crosses into
// the other half.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are read as little-endian words");

constexpr uint64_t kColourMask = 0x00FFFFFF00FFFFFFull;
constexpr uint64_t kHalfTop = 0x8000000080000000ull;
constexpr uint64_t kHalfAdd = 0x7FFFFFFF7FFFFFFFull;

// Bits 0 and 1 set when the first and the second of two pixels differ from the key.
inline uint64_t PairDiffers(const uint8_t* pixels, uint64_t keyPair) {
  uint64_t pair;
  std::memcpy(&pair, pixels, sizeof pair);
  const uint64_t top = (((pair & kColourMask) ^ keyPair) + kHalfAdd) & kHalfTop;
  return (top >> 31 & 1) | top >> 62;
}

// Bit i set when pixel i of the 64 differs from the key; sixteen pixels at a
// time, each pair's bits shifted by a fixed amount.
inline uint64_t DifferFromKey64(const uint8_t* pixels, uint64_t keyPair) {
  uint64_t bits = 0;
  for (int32_t i = 0; i < 64; i += 16) {
    const uint8_t* p = pixels + 4 * i;
    const uint64_t sixteen =
        PairDiffers(p, keyPair) | PairDiffers(p + 8, keyPair) << 2 |
        PairDiffers(p + 16, keyPair) << 4 | PairDiffers(p + 24, keyPair) << 6 |
        PairDiffers(p + 32, keyPair) << 8 | PairDiffers(p + 40, keyPair) << 10 |
        PairDiffers(p + 48, keyPair) << 12 | PairDiffers(p + 56, keyPair) << 14;
    bits |= sixteen << i;
  }
  return bits;
}
#endif

// The same for the last n (fewer than 64) pixels of a row.
inline uint64_t DifferFromKeyTail(const uint8_t* pixels, int32_t n, uint64_t keyPair) {
  uint64_t bits = 0;
  for (int32_t i = 0; i < n; ++i) {
    uint32_t pixel;
    std::memcpy(&pixel, pixels + 4 * static_cast<size_t>(i), sizeof pixel);
    bits |= static_cast<uint64_t>((pixel & 0x00FFFFFFu) != static_cast<uint32_t>(keyPair)) << i;
  }
  return bits;
}

// A row's inside bits, word by word, all made before any is looked at: the
// loop over the pixels then does nothing else.
void RowBits(const uint8_t* row, int32_t width, uint64_t keyPair, uint64_t flip, uint64_t* out) {
  int32_t x = 0;
  for (; x + 64 <= width; x += 64)
    *out++ = DifferFromKey64(row + 4 * static_cast<size_t>(x), keyPair) ^ flip;
  if (x < width)
    *out = DifferFromKeyTail(row + 4 * static_cast<size_t>(x), width - x, keyPair) ^ flip;
}

}  // namespace

bool ScanRegionRuns(const uint8_t* bits, int32_t width, int32_t height, size_t pitch, Colour key,
                    bool keyIsTransparent, RegionBatches& batches) {
  RegionBuffer buffer(batches);
  Rect* next = nullptr;
  Rect* roomEnd = nullptr;
  Rect* batchEnd = nullptr;
  if (width < 1 || height < 1) return buffer.HandOn(next);
  const uint64_t keyWord = BlueOf(key) | GreenOf(key) << 8 | RedOf(key) << 16;
  const uint64_t keyPair = keyWord | keyWord << 32;

  // A row is first turned into words of inside bits, 64 pixels a word; only
  // where the bits change between outside and inside is anything done after
  // that, so that the pass over the pixels has no branch to mispredict.
  const size_t words = (static_cast<size_t>(width) + 63) / 64;
  std::unique_ptr<uint64_t[]> insideBits(new (std::nothrow) uint64_t[words]);
  std::unique_ptr<int32_t[]> edges(new (std::nothrow) int32_t[static_cast<size_t>(width) + 1]);
  if (!insideBits || !edges) return false;
  const uint64_t flip = keyIsTransparent ? 0 : ~uint64_t{0};
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = bits + static_cast<size_t>(height - 1 - y) * pitch;
    RowBits(row, width, keyPair, flip, insideBits.get());
    const int32_t last = width - 64 * static_cast<int32_t>(words - 1);

    // Every change between outside and inside, left to right: a run starts
    // at each even entry and ends at the next.
    size_t count = 0;
    uint64_t before = 0;  // whether the pixel before the word is inside
    for (size_t w = 0; w <= words; ++w) {
      const int32_t start = 64 * static_cast<int32_t>(w);
      // One word past the row closes a run that reaches its end; in a last
      // word that the row does not fill, the bits past the row are outside.
      uint64_t inside = w < words ? insideBits[w] : 0;
      if (w + 1 == words && last < 64) inside &= (uint64_t{1} << last) - 1;
      uint64_t changes = inside ^ (inside << 1 | before);
      before = inside >> 63;
      while (changes) {
        edges[count++] = start + LowestBit(changes);
        changes &= changes - 1;
      }
    }
    // The row's runs go in as many at a time as the buffer has room for (the
    // room never passes the end of a batch).
    for (size_t k = 0; k < count;) {
      if (next == roomEnd) {
        if (!(next = buffer.Grow(next))) return false;
        roomEnd = buffer.End();
        batchEnd = buffer.BatchEnd();
      }
      const size_t n = std::min(static_cast<size_t>(roomEnd - next), (count - k) / 2);
      buffer.Widen(edges[k], y, edges[k + 2 * n - 1], y + 1);
      for (const size_t end = k + 2 * n; k < end; k += 2)
        *next++ = Rect{edges[k], y, edges[k + 1], y + 1};
      if (next == batchEnd) {
        if (!buffer.HandOn(next)) return false;
        next = buffer.First();
      }
    }
  }
  return buffer.HandOn(next);
}
