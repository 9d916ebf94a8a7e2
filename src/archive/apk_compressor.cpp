#include "archive/apk_compressor.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "archive/apk_format.h"
#include "archive/copy_token.h"

// Our compressor for the escape coder. A literal costs one byte (two for the
// escape byte), a run of 5 to 250 equal bytes three, and a copy two bytes plus
// its absolute offset (1 to 4 bytes) and its length (1 or 2). Offsets count
// from the start of the output, so a copy's cost depends on where its source
// lies, not on how far back; and a copy may not overlap what it produces.
//
// Copies are found in two ways:
// - near: hash chains over every position of the last 64 KiB, the part of the
//   output that the unpacker still holds in memory; short copies pay here;
// - far: the whole history, through positions picked by their content (a
//   rolling hash over the 32 bytes up to them with its top bits zero), so
//   that the same text is picked wherever it occurs; a match found there is
//   followed backwards and forwards. Each far copy costs the unpacker one read
//   of its file, so it is priced higher and taken only when long.
//
// The parse is optimal within blocks: the cheapest sequence of literals, runs
// and copies by their exact byte costs, found by a forward pass over the
// block's positions. A match too long to weigh is taken as it is found.

namespace {

// The unpacker serves copies from memory up to 64 KiB back, less the slack of
// its fixed-size moves (compressed_unpack.cpp).
constexpr size_t kNearReach = 65536 - 32;
constexpr size_t kNearRing = 65536;
constexpr int kNearHashBits = 17;
constexpr int kNearDepth = 24;
constexpr size_t kMinCopy = 6;  // shorter copies never pay
constexpr size_t kBlock = 4096;
constexpr size_t kLongMatch = 192;  // taken without weighing
constexpr size_t kLongRun = 64;
// Prices are counted in quarters of a byte. Every token costs the unpacker a
// little time beyond its bytes, a far copy a read of the file: a copy must save
// that much more to be taken.
constexpr int kUnit = 4;
constexpr int kTokenPrice = 4;
constexpr int kFarPrice = 32 * kUnit;
constexpr size_t kMinFar = 32;
constexpr int kMaxFarBucketBits = 20;  // 32 MiB of buckets for the largest inputs
constexpr int kFarBucketSize = 4;
constexpr int kFarSampleBits = 4;  // one position in 16 is picked
constexpr size_t kMaxCopy = APK_MAX_COPY;
constexpr uint32_t kInfinite = 0xFFFFFFFFu;

inline uint64_t Load64(const unsigned char* p) {
  uint64_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

inline uint32_t NearHash(const unsigned char* p) {
  const uint64_t key = Load64(p) & 0xFFFFFFFFFFFFull;  // six bytes (little-endian load)
  return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kNearHashBits));
}

int OffsetBytes(uint64_t offset) {
  if (offset < (1u << 8)) return 1;
  if (offset < (1u << 16)) return 2;
  if (offset < (1u << 24)) return 3;
  return 4;
}

// A random table for the rolling hash, the same in every run.
struct GearTable {
  uint64_t values[256];
  GearTable() {
    uint64_t state = 0x243F6A8885A308D3ull;
    for (uint64_t& value : values) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      value = state;
    }
  }
};
const GearTable kGear;

struct Candidate {
  size_t offset = 0;
  size_t length = 0;
  bool far = false;  // outside what the unpacker holds in memory
};

// How a position of the block was reached most cheaply.
struct Step {
  uint32_t price = kInfinite;
  uint32_t length = 0;  // bytes the last token produced; 0 for the block's start
  uint32_t offset = 0;
  uint8_t kind = 0;  // 0 literal, 1 run, 2 copy
};

class Compressor {
 public:
  Compressor(const unsigned char* data, size_t size,
             const std::function<void(int64_t, int64_t)>& progress)
      : data_(data), size_(size), progress_(progress) {
    escape_ = ChooseEscapeByte(data, size);
    PrepareCopyCodes();
  }

  std::string Run();

 private:
  void PrepareCopyCodes();
  size_t MatchLength(size_t from, size_t at, size_t limit) const;
  size_t RunAt(size_t position) const;
  int CopyPrice(const Candidate& copy, size_t length) const {
    const int ob = OffsetBytes(copy.offset);
    const int lb = length < 256 ? 0 : 1;
    return (2 + ob + lb + 1 + codeExtra_[ob][lb]) * kUnit + kTokenPrice +
           (copy.far ? kFarPrice : 0);
  }

  // Moves the hashes over position (which must be the next one).
  void Advance(size_t position);
  void FindNear(size_t position, std::vector<Candidate>& found) const;
  bool FindFar(size_t earliest, Candidate& match, size_t& begin) const;
  void InsertFar(size_t position);

  void Relax(size_t from, std::vector<Candidate>& candidates, size_t shortest, size_t limit);
  void EmitPath(size_t start, size_t end);
  void EmitLiteral(unsigned char byte) {
    out_ += static_cast<char>(byte);
    if (byte == escape_) out_ += static_cast<char>(byte);
  }
  void EmitRun(unsigned char byte, size_t count) {
    out_ += static_cast<char>(escape_);
    out_ += static_cast<char>(count + 5);
    out_ += static_cast<char>(byte);
  }
  void EmitCopy(size_t offset, size_t length);

  const unsigned char* data_;
  size_t size_;
  const std::function<void(int64_t, int64_t)>& progress_;
  size_t reported_ = 0;  // the MiB of input last reported
  unsigned char escape_ = 0;
  // The code of a copy by offset bytes (index 1..4) and length bytes; a code
  // equal to the escape byte does not exist, and a wider one serves.
  unsigned char codes_[5][2] = {};
  int codeExtra_[5][2] = {};  // bytes the wider code costs
  std::vector<uint32_t> nearHead_;
  std::vector<uint32_t> nearPrev_;
  uint64_t rolling_ = 0;
  int farBucketBits_ = 8;  // enough buckets for the picked positions of the input
  std::vector<uint64_t>
      farBuckets_;  // position (low 32 bits) and check (high 32), kFarBucketSize a bucket
  std::vector<uint8_t> farNext_;
  size_t hashed_ = 0;    // positions below this are in the hashes
  size_t runStart_ = 0;  // where the run of equal bytes ending at hashed_ - 1 began
  std::vector<Step> steps_;
  std::string out_;
};

void Compressor::PrepareCopyCodes() {
  // For every width of offset and length, the K of the narrowest fields that
  // hold them; a wider one where that K is the escape byte.
  for (size_t ob = 1; ob <= 4; ++ob) {
    for (size_t lb = 1; lb <= 2; ++lb) {
      int best = -1, bestExtra = 1 << 20;
      for (size_t wob = ob; wob <= 4; ++wob) {
        for (size_t wlb = lb; wlb <= 2; ++wlb) {
          for (unsigned k = 0; k <= APK_LAST_COPY_KIND; ++k) {
            if (k == escape_ || ApkCopyOffsetBytes(k) != wob || ApkCopyLengthBytes(k) != wlb)
              continue;
            const int extra = static_cast<int>((wob - ob) + (wlb - lb));
            if (extra < bestExtra) bestExtra = extra, best = static_cast<int>(k);
          }
        }
      }
      codes_[ob][lb - 1] = static_cast<unsigned char>(best);
      codeExtra_[ob][lb - 1] = bestExtra;
    }
  }
}

void Compressor::EmitCopy(size_t offset, size_t length) {
  const unsigned char k = codes_[OffsetBytes(offset)][length < 256 ? 0 : 1];
  unsigned char token[APK_LONGEST_TOKEN];
  const size_t size = WriteCopyToken(token, escape_, k, static_cast<uint32_t>(offset),
                                     static_cast<uint32_t>(length));
  out_.append(reinterpret_cast<const char*>(token), size);
}

size_t Compressor::MatchLength(size_t from, size_t at, size_t limit) const {
  size_t length = 0;
  while (length + 8 <= limit) {
    const uint64_t diff = Load64(data_ + from + length) ^ Load64(data_ + at + length);
    if (diff) return length + static_cast<size_t>(__builtin_ctzll(diff) >> 3);
    length += 8;
  }
  while (length < limit && data_[from + length] == data_[at + length]) ++length;
  return length;
}

size_t Compressor::RunAt(size_t position) const {
  const unsigned char byte = data_[position];
  const size_t limit = std::min<size_t>(APK_MAX_RUN, size_ - position);
  size_t length = 1;
  while (length < limit && data_[position + length] == byte) ++length;
  return length;
}

void Compressor::Advance(size_t position) {
  if (position > 0 && data_[position] != data_[position - 1]) runStart_ = position;
  if (position + 8 <= size_) {
    const uint32_t near = NearHash(data_ + position);
    nearPrev_[position & (kNearRing - 1)] = nearHead_[near];
    nearHead_[near] = static_cast<uint32_t>(position + 1);
  }
  rolling_ = (rolling_ << 2) + kGear.values[data_[position]];
  hashed_ = position + 1;
}

void Compressor::FindNear(size_t position, std::vector<Candidate>& found) const {
  found.clear();
  if (position + 8 > size_) return;
  const size_t left = std::min(kMaxCopy, size_ - position);
  size_t longest = kMinCopy - 1;
  int cheapest = 1 << 20;  // of the candidates kept so far
  auto consider = [&](size_t from) {
    const size_t limit = std::min(left, position - from);
    if (limit < kMinCopy) return;
    const size_t length = MatchLength(from, position, limit);
    if (length < kMinCopy) return;
    const Candidate candidate{from, length, position - from > kNearReach};
    const int price = CopyPrice(candidate, kMinCopy);
    // Kept when longer than all before, or cheaper for the lengths it reaches.
    if (length > longest || price < cheapest) {
      found.push_back(candidate);
      longest = std::max(longest, length);
      cheapest = std::min(cheapest, price);
    }
  };
  // Inside a run, the run's own start is the source that doubles each time.
  if (runStart_ + 1 < position && data_[position] == data_[runStart_]) consider(runStart_);
  uint32_t link = nearHead_[NearHash(data_ + position)];
  for (int depth = 0; link && depth < kNearDepth; ++depth) {
    const size_t from = link - 1;
    if (position - from > kNearReach) break;
    // Only a candidate that matches one byte further can be longer.
    if (longest < left && data_[from + longest] == data_[position + longest]) consider(from);
    link = nearPrev_[from & (kNearRing - 1)];
  }
}

// A far match through the position just picked (hashed_ - 1): followed back
// (not before earliest) and forwards; begin is where it starts.
bool Compressor::FindFar(size_t earliest, Candidate& match, size_t& begin) const {
  const size_t picked = hashed_ - 1;
  const size_t index =
      static_cast<size_t>(rolling_ * 0x9E3779B97F4A7C15ull >> (64 - farBucketBits_));
  const uint64_t* bucket = &farBuckets_[index * kFarBucketSize];
  const uint32_t check = static_cast<uint32_t>(rolling_ >> 32);
  size_t bestLength = 0;
  for (int i = 0; i < kFarBucketSize; ++i) {
    if (!bucket[i] || static_cast<uint32_t>(bucket[i] >> 32) != check) continue;
    const size_t source = static_cast<uint32_t>(bucket[i]) - 1;
    const size_t distance = picked - source;
    if (distance <= kNearReach) continue;
    size_t back = 0;  // matching bytes ending at the picked one
    while (picked - back >= earliest && back <= source && back < kMaxCopy &&
           data_[picked - back] == data_[source - back]) {
      ++back;
      if (picked < back) break;
    }
    if (back == 0) continue;
    const size_t start = picked + 1 - back;
    const size_t forward =
        MatchLength(source + 1, picked + 1, std::min(kMaxCopy, size_ - picked - 1));
    // A copy may not overlap what it produces, nor pass the longest length.
    const size_t length = std::min({back + forward, distance, kMaxCopy});
    if (length > bestLength) {
      bestLength = length;
      match = {start - distance, length, true};
      begin = start;
    }
  }
  return bestLength >= kMinFar;
}

void Compressor::InsertFar(size_t position) {
  const size_t picked = position;
  const size_t index =
      static_cast<size_t>(rolling_ * 0x9E3779B97F4A7C15ull >> (64 - farBucketBits_));
  uint64_t* bucket = &farBuckets_[index * kFarBucketSize];
  const uint32_t check = static_cast<uint32_t>(rolling_ >> 32);
  bucket[farNext_[index]] = (uint64_t{check} << 32) | static_cast<uint32_t>(picked + 1);
  farNext_[index] = static_cast<uint8_t>((farNext_[index] + 1) % kFarBucketSize);
}

// Offers every length of the candidates from one position of the block: each
// length goes with the cheapest candidate that reaches it.
void Compressor::Relax(size_t from, std::vector<Candidate>& candidates, size_t shortest,
                       size_t limit) {
  const uint32_t here = steps_[from].price;
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.length < b.length; });
  // From the longest down, the cheapest of those at least that long.
  Candidate* best = nullptr;
  size_t length = std::min(candidates.back().length, limit);
  for (size_t j = candidates.size(); j-- > 0 && length >= shortest;) {
    Candidate& c = candidates[j];
    if (!best || CopyPrice(c, 1) < CopyPrice(*best, 1)) best = &c;
    const size_t below = j > 0 ? candidates[j - 1].length : 0;
    for (; length > below && length >= shortest; --length) {
      const uint32_t price = here + static_cast<uint32_t>(CopyPrice(*best, length));
      Step& to = steps_[from + length];
      if (price < to.price)
        to = {price, static_cast<uint32_t>(length), static_cast<uint32_t>(best->offset), 2};
    }
  }
}

void Compressor::EmitPath(size_t start, size_t end) {
  // Back from the end to the start, then forwards.
  std::vector<size_t> marks;
  for (size_t at = end; at > start; at -= steps_[at - start].length) marks.push_back(at);
  size_t at = start;
  for (size_t i = marks.size(); i-- > 0;) {
    const Step& step = steps_[marks[i] - start];
    if (step.kind == 0) {
      EmitLiteral(data_[at]);
    } else if (step.kind == 1) {
      EmitRun(data_[at], step.length);
    } else {
      EmitCopy(step.offset, step.length);
    }
    at = marks[i];
  }
}

std::string Compressor::Run() {
  out_.reserve(APK_COMPRESSED_HEADER_SIZE + size_ + size_ / 128 + 16);
  out_.append(APK_COMPRESSED_MAGIC, 4);
  unsigned char header[4];
  WriteLe32(header, static_cast<int32_t>(size_));
  out_.append(reinterpret_cast<const char*>(header), 4);
  out_ += static_cast<char>(escape_);

  nearHead_.assign(size_t{1} << kNearHashBits, 0);
  nearPrev_.assign(kNearRing, 0);
  while (farBucketBits_ < kMaxFarBucketBits &&
         (size_t{1} << farBucketBits_) * kFarBucketSize < (size_ >> kFarSampleBits)) {
    ++farBucketBits_;
  }
  farBuckets_.assign((size_t{1} << farBucketBits_) * kFarBucketSize, 0);
  farNext_.assign(size_t{1} << farBucketBits_, 0);
  steps_.resize(kBlock + 1);
  const uint64_t pickMask = ~uint64_t{0} << (64 - kFarSampleBits);

  std::vector<Candidate> candidates;
  std::vector<Candidate> one(1);  // a far match, offered alone
  // Hashes every position up to (not including) end.
  auto hashTo = [&](size_t end) {
    while (hashed_ < end) {
      Advance(hashed_);
      if ((rolling_ & pickMask) == 0 && hashed_ > 64) InsertFar(hashed_ - 1);
    }
  };
  size_t start = 0;
  while (start < size_) {
    const size_t end = std::min(start + kBlock, size_);
    for (size_t i = 0; i <= end - start; ++i) steps_[i] = Step();
    steps_[0].price = 0;
    // A long match ends the block where it begins and is taken as found.
    size_t cut = end;
    Candidate taken;
    size_t takenRun = 0;
    for (size_t at = start; at < end; ++at) {
      const size_t i = at - start;
      const uint32_t here = steps_[i].price;
      FindNear(at, candidates);
      Advance(at);
      if ((rolling_ & pickMask) == 0 && at >= 64) {
        Candidate far;
        size_t begin = 0;
        const bool found = FindFar(start, far, begin);
        InsertFar(at);
        if (found && far.length >= kLongMatch) {
          cut = begin;
          taken = far;
          break;
        }
        if (found) {
          // It begins at a position of this block already weighed, whose cost is known.
          one[0] = far;
          Relax(begin - start, one, std::max(kMinCopy, at + 1 - begin), end - begin);
        }
      }
      for (const Candidate& c : candidates) {
        if (c.length >= kLongMatch &&
            (c.length > taken.length || CopyPrice(c, c.length) < CopyPrice(taken, c.length))) {
          taken = c;
        }
      }
      if (taken.length > 0) {
        cut = at;
        break;
      }
      size_t run = RunAt(at);
      if (run + 5 == escape_) --run;  // the run whose code is the escape does not exist
      if (run >= kLongRun) {
        cut = at;
        takenRun = run;
        break;
      }
      const uint32_t literal = here + (data_[at] == escape_ ? 2 * kUnit : kUnit);
      if (literal < steps_[i + 1].price) steps_[i + 1] = {literal, 1, 0, 0};
      run = std::min(run, end - at);
      for (size_t count = APK_MIN_RUN; count <= run; ++count) {
        if (count + 5 == escape_) continue;  // the run whose code is the escape does not exist
        const uint32_t price = here + 3 * kUnit + kTokenPrice;
        if (price < steps_[i + count].price)
          steps_[i + count] = {price, static_cast<uint32_t>(count), 0, 1};
      }
      if (!candidates.empty()) Relax(i, candidates, kMinCopy, end - at);
    }
    EmitPath(start, cut);
    start = cut;
    if (taken.length > 0) {
      EmitCopy(taken.offset, taken.length);
      start += taken.length;
    } else if (takenRun > 0) {
      EmitRun(data_[start], takenRun);
      start += takenRun;
    }
    hashTo(start);
    if (progress_ && start >> 20 != reported_) {
      reported_ = start >> 20;
      progress_(static_cast<int64_t>(start), static_cast<int64_t>(size_));
    }
  }
  return out_;
}

}  // namespace

unsigned char ChooseEscapeByte(const unsigned char* data, size_t size) {
  size_t counts[256] = {};
  for (size_t i = 0; i < size; ++i) ++counts[data[i]];
  // Among the rarest, one from 10 up keeps every copy code; 255 would cost the
  // longest run.
  int best = 10;
  for (int candidate = 10; candidate < 256; ++candidate) {
    if (counts[candidate] < counts[best]) best = candidate;
  }
  for (int candidate = 0; candidate < 10; ++candidate) {
    if (counts[candidate] < counts[best]) best = candidate;
  }
  if (best == 255) {
    for (int candidate = 10; candidate < 255; ++candidate) {
      if (counts[candidate] == counts[255]) return static_cast<unsigned char>(candidate);
    }
  }
  return static_cast<unsigned char>(best);
}

std::string CompressArchive(const unsigned char* data, size_t size,
                            const std::function<void(int64_t done, int64_t total)>& progress) {
  Compressor compressor(data, size, progress);
  return compressor.Run();
}
