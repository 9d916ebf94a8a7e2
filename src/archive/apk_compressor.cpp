#include "archive/apk_compressor.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "archive/apk_format.h"

// Our compressor for the escape coder: literals cost one byte (two for the
// escape byte), a run of 5 to 250 equal bytes three, and a copy two bytes plus
// its absolute offset (1 to 4 bytes) and length (1 or 2). Offsets count from
// the start of the output, so a copy costs the same wherever its source lies,
// and copies may not overlap the bytes they produce.
//
// Matches come from two sets of hash chains:
// - near: every position of the last 64 KiB, where the unpacker still holds
//   the output in memory, so that even short copies are cheap to carry out;
// - far: every eighth position of the whole history, keyed on 16 bytes, for the
//   long repeats (a library or a text that several packages share). Each far
//   copy costs the unpacker a read of its file, so a far copy must be long to
//   be taken.
// The parse is greedy with one step of lookahead, judging a token by the bytes
// it saves against literals.

namespace {

constexpr size_t kNearWindow = 65536;  // what the unpacker serves from memory
constexpr int kNearHashBits = 17;
constexpr int kNearDepth = 48;
constexpr size_t kNearKey = 6;  // shorter copies never pay
constexpr int kFarHashBits = 22;
constexpr size_t kFarStep = 8;
constexpr size_t kFarKey = 16;
constexpr int kFarDepth = 16;
// Bytes a far copy must save beyond a near one: the unpacker's file read.
constexpr int kFarPenalty = 24;
constexpr size_t kMaxCopy = APK_MAX_COPY;

inline uint64_t Load64(const unsigned char* p) {
  uint64_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

inline uint32_t NearHash(const unsigned char* p) {
  const uint64_t key = Load64(p) & 0xFFFFFFFFFFFFull;  // six bytes (little-endian load)
  return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kNearHashBits));
}

inline uint32_t FarHash(const unsigned char* p) {
  const uint64_t key = Load64(p) * 0x9E3779B97F4A7C15ull ^ Load64(p + 8) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<uint32_t>((key ^ (key >> 29)) * 0x165667B19E3779F9ull >> (64 - kFarHashBits));
}

int OffsetBytes(uint64_t offset) {
  if (offset < (1u << 8)) return 1;
  if (offset < (1u << 16)) return 2;
  if (offset < (1u << 24)) return 3;
  return 4;
}

struct Match {
  size_t offset = 0;
  size_t length = 0;
  int gain = 0;  // bytes saved against literals, penalty included
  bool far = false;
};

class Compressor {
 public:
  Compressor(const unsigned char* data, size_t size) : data_(data), size_(size) {
    escape_ = ChooseEscapeByte(data, size);
    PrepareCopyCodes();
  }

  std::string Run();

 private:
  void PrepareCopyCodes();
  size_t MatchLength(size_t from, size_t at, size_t limit) const;
  void Insert(size_t position);
  Match BestAt(size_t position) const;
  size_t RunAt(size_t position) const;
  int CopyCost(size_t offset, size_t length) const {
    return costs_[OffsetBytes(offset) - 1][length < 256 ? 0 : 1];
  }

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
  unsigned char escape_ = 0;
  // Cost and code of a copy by offset bytes (1..4) and length bytes (1..2);
  // a code equal to the escape byte does not exist, so its neighbour serves.
  int costs_[4][2] = {};
  unsigned char codes_[4][2] = {};
  std::vector<uint32_t> nearHead_;
  std::vector<uint32_t> nearPrev_;
  std::vector<uint32_t> farHead_;
  std::vector<uint32_t> farPrev_;
  size_t runStart_ = 0;  // where the run of equal bytes ending at the last position began
  std::string out_;
};

void Compressor::PrepareCopyCodes() {
  // K by (offset bytes, length bytes): K % 5 gives the offset bytes (0 and 1
  // both one byte), K < 5 a one-byte length.
  const int natural[4][2][2] = {
      {{0, 1}, {5, 6}}, {{2, -1}, {7, -1}}, {{3, -1}, {8, -1}}, {{4, -1}, {9, -1}}};
  for (int ob = 0; ob < 4; ++ob) {
    for (int lb = 0; lb < 2; ++lb) {
      int best = -1, bestCost = 1 << 20;
      // Any code at least as wide carries the fields.
      for (int wob = ob; wob < 4; ++wob) {
        for (int wlb = lb; wlb < 2; ++wlb) {
          for (int k : natural[wob][wlb]) {
            if (k < 0 || k == escape_) continue;
            const int cost = 2 + (wob + 1) + (wlb + 1);
            if (cost < bestCost) bestCost = cost, best = k;
          }
        }
      }
      costs_[ob][lb] = bestCost;
      codes_[ob][lb] = static_cast<unsigned char>(best);
    }
  }
}

void Compressor::EmitCopy(size_t offset, size_t length) {
  const int ob = OffsetBytes(offset) - 1;
  const int lb = length < 256 ? 0 : 1;
  const unsigned char k = codes_[ob][lb];
  const int offsetBytes = k % 5 == 0 ? 1 : k % 5;
  const int lengthBytes = k < 5 ? 1 : 2;
  out_ += static_cast<char>(escape_);
  out_ += static_cast<char>(k);
  for (int i = 0; i < offsetBytes; ++i) out_ += static_cast<char>((offset >> (8 * i)) & 0xFF);
  for (int i = 0; i < lengthBytes; ++i) out_ += static_cast<char>((length >> (8 * i)) & 0xFF);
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

void Compressor::Insert(size_t position) {
  if (position + kFarKey > size_) return;
  const uint32_t near = NearHash(data_ + position);
  nearPrev_[position & (kNearWindow - 1)] = nearHead_[near];
  nearHead_[near] = static_cast<uint32_t>(position + 1);
  if (position % kFarStep == 0) {
    const uint32_t far = FarHash(data_ + position);
    farPrev_[position / kFarStep] = farHead_[far];
    farHead_[far] = static_cast<uint32_t>(position / kFarStep + 1);
  }
}

size_t Compressor::RunAt(size_t position) const {
  const unsigned char byte = data_[position];
  const size_t limit = std::min<size_t>(APK_MAX_RUN, size_ - position);
  size_t length = 1;
  while (length < limit && data_[position + length] == byte) ++length;
  // The run whose code is the escape byte does not exist.
  if (length + 5 == escape_) --length;
  return length;
}

Match Compressor::BestAt(size_t position) const {
  Match best;
  if (position + kFarKey > size_) return best;
  const size_t left = std::min(kMaxCopy, size_ - position);
  auto consider = [&](size_t from, bool far) {
    // The source must lie wholly in what is already produced.
    const size_t limit = std::min(left, position - from);
    const size_t length = MatchLength(from, position, limit);
    if (length < kNearKey) return;
    const bool isFar = far || position - from > kNearWindow;
    const int gain = static_cast<int>(length) - CopyCost(from, length) - (isFar ? kFarPenalty : 0);
    if (gain > best.gain || (gain == best.gain && length > best.length)) {
      best.offset = from;
      best.length = length;
      best.gain = gain;
      best.far = isFar;
    }
  };

  // Inside a run the run's own start is the source that doubles each time.
  if (runStart_ < position && data_[position] == data_[runStart_] &&
      data_[position - 1] == data_[position]) {
    consider(runStart_, false);
  }
  uint32_t link = nearHead_[NearHash(data_ + position)];
  for (int depth = 0; link && depth < kNearDepth; ++depth) {
    const size_t from = link - 1;
    if (position - from > kNearWindow) break;
    // The byte past the best so far must match, or the candidate cannot be longer.
    if (best.length == 0 ||
        (best.length < left && data_[from + best.length] == data_[position + best.length])) {
      consider(from, false);
    }
    link = nearPrev_[from & (kNearWindow - 1)];
  }
  uint32_t farLink = farHead_[FarHash(data_ + position)];
  for (int depth = 0; farLink && depth < kFarDepth; ++depth) {
    const size_t from = (farLink - 1) * kFarStep;
    if (from < position && position - from > kNearWindow) consider(from, true);
    farLink = farPrev_[farLink - 1];
  }
  return best;
}

std::string Compressor::Run() {
  out_.reserve(APK_COMPRESSED_HEADER_SIZE + size_ + size_ / 128 + 16);
  out_.append(APK_COMPRESSED_MAGIC, 4);
  unsigned char header[4];
  WriteLe32(header, static_cast<int32_t>(size_));
  out_.append(reinterpret_cast<const char*>(header), 4);
  out_ += static_cast<char>(escape_);

  nearHead_.assign(size_t{1} << kNearHashBits, 0);
  nearPrev_.assign(kNearWindow, 0);
  farHead_.assign(size_t{1} << kFarHashBits, 0);
  farPrev_.assign(size_ / kFarStep + 1, 0);

  size_t position = 0;
  auto advance = [&](size_t count) {
    for (size_t end = position + count; position < end; ++position) {
      if (position > 0 && data_[position] != data_[position - 1]) runStart_ = position;
      Insert(position);
    }
  };

  Match pending = BestAt(0);
  while (position < size_) {
    const size_t run = RunAt(position);
    const int runGain = run >= APK_MIN_RUN ? static_cast<int>(run) - 3 : 0;
    Match match = pending;
    if (match.gain <= 0 && runGain <= 0) {
      EmitLiteral(data_[position]);
      advance(1);
      pending = BestAt(position);
      continue;
    }
    if (runGain >= match.gain) {
      EmitRun(data_[position], run);
      advance(run);
      pending = BestAt(position);
      continue;
    }
    // One step of lookahead: a literal now may let a better copy start next.
    if (match.length < 1024) {
      advance(1);
      const Match next = BestAt(position);
      const size_t nextRun = RunAt(position);
      const int nextRunGain = nextRun >= APK_MIN_RUN ? static_cast<int>(nextRun) - 3 : 0;
      // Gains count against literals, so only an escaped literal costs extra.
      const int literalExtra = data_[position - 1] == escape_ ? 1 : 0;
      if (std::max(next.gain, nextRunGain) - literalExtra > match.gain) {
        EmitLiteral(data_[position - 1]);
        pending = next;
        continue;
      }
      --position;  // the copy starts where it was found; the inserted position stays
      EmitCopy(match.offset, match.length);
      position += 1;
      advance(match.length - 1);
    } else {
      EmitCopy(match.offset, match.length);
      advance(match.length);
    }
    pending = BestAt(position);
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

std::string CompressArchive(const unsigned char* data, size_t size) {
  Compressor compressor(data, size);
  return compressor.Run();
}
