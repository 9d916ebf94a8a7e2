/*
 * Tests CompressArchive from three sides: its output must decode to the input, its escape must be
 * the rarest byte of the input, and its size must stay below set limits. The inputs are generated
 * to provoke particular encodings, such as long runs, distant repeats or an escape with a special
 * value. The round-trip table also supplies one input of the size test, which picks it by
 * position.
 */
#include "archive/apk_compressor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/apk_fixtures.h"

namespace {

std::string Compress(const std::string& data) {
  return CompressArchive(reinterpret_cast<const unsigned char*>(data.data()), data.size());
}

// The escape is the ninth byte of the output, the last of its header. at() throws on a shorter
// output where [] would read past its end.
unsigned char Escape(const std::string& compressed) {
  return static_cast<unsigned char>(compressed.at(8));
}

std::string Text(size_t size) {
  static const char* words[] = {"package ", "install ", "device ", "the ",    "of ",     "setup ",
                                "menu ",    "file ",    "palm ",   "pocket ", "folder ", "a ",
                                "to ",      "and ",     "is ",     "\n"};
  std::string text;
  uint32_t state = 12345;
  while (text.size() < size) {
    // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on each run. The word
    // comes from bits 16 to 19, since the lowest bits of such a generator repeat after a few
    // steps.
    state = state * 1103515245 + 12345;
    text += words[(state >> 16) % 16];
  }
  // The loop stops at or past the size, so the last word may be cut.
  text.resize(size);
  return text;
}

// Every byte value but one, the missing one being the escape to expect.
std::string AllBut(unsigned char missing, size_t size) {
  // With 3 as the missing value each 3 becomes a 4, which leaves 3 with a count of zero. The size
  // should be large enough for the other 255 values to turn up: 100000 bytes give each about 390.
  std::string data = apk_fixture::Noise(size, missing);
  for (char& c : data) {
    if (static_cast<unsigned char>(c) == missing) c = static_cast<char>(missing + 1);
  }
  return data;
}

struct RoundTrip {
  const char* what;
  std::string data;
};

std::vector<RoundTrip> RoundTrips() {
  const std::string noise = apk_fixture::Noise(200000, 1);
  const std::string far = apk_fixture::Noise(90000, 2);
  std::string tenRuns;
  // Runs of exactly ten: the letters go from a to t, so the "xy" between them never lengthens a
  // run.
  for (int i = 0; i < 2000; ++i) tenRuns += std::string(10, static_cast<char>('a' + i % 20)) + "xy";
  // ShrinksWhatRepeats takes element 9, "repeats far apart", so a new case belongs at the end.
  return {
      {"one byte", "x"},
      {"shorter than a hash", "0123456789abcde"},
      {"random", noise},
      {"text", Text(300000)},
      {"a long run of zeros", std::string(1 << 20, '\0')},
      {"runs of every length",
       [] {
         std::string runs;
         for (int n = 1; n < 400; ++n)
           runs += std::string(static_cast<size_t>(n), static_cast<char>(n)) + "|";
         return runs;
       }()},
      {"the escape byte everywhere", std::string(5000, '\x01') + noise.substr(0, 5000)},
      {"an escape of 3, without its copy code", AllBut(3, 100000) + Text(50000)},
      {"an escape of 15, without its run of 10", AllBut(15, 50000) + tenRuns},
      {"repeats far apart", far + noise.substr(0, 100000) + far + noise.substr(0, 100000)},
      {"long repeat of text", Text(200000) + Text(200000)},
  };
}

TEST(CompressArchive, RoundTripsThroughTheReferenceDecoder) {
  for (const RoundTrip& c : RoundTrips()) {
    SCOPED_TRACE(c.what);
    const std::string compressed = Compress(c.data);
    ASSERT_EQ(compressed.compare(0, 4, "ARPK"), 0);
    std::string decoded;
    ASSERT_TRUE(apk_fixture::Decode(compressed, decoded));
    // Compared inside EXPECT_TRUE so that a mismatch prints two sizes and not two inputs of up to
    // a megabyte.
    EXPECT_TRUE(decoded == c.data) << "sizes " << decoded.size() << " and " << c.data.size();
  }
}

TEST(CompressArchive, ChoosesTheRarestByteAsEscape) {
  EXPECT_EQ(Escape(Compress(AllBut(3, 100000))), 3);
  EXPECT_EQ(Escape(Compress(AllBut(200, 100000))), 200);
  // No value is absent here: 77 occurs twice and the others three times, so the choice rests on
  // the counts.
  std::string counted;
  for (int b = 0; b < 256; ++b)
    counted += std::string(static_cast<size_t>(b == 77 ? 2 : 3), static_cast<char>(b));
  EXPECT_EQ(Escape(Compress(counted)), 77);
}

TEST(CompressArchive, ShrinksWhatRepeats) {
  struct Case {
    const char* what;
    std::string data;
    // The distant repeat is 380000 bytes, of which the first 190000 are noise; its limit of 191900
    // leaves 1900 for the whole second half.
    size_t atMost;
  } cases[] = {
      // Whole-history copies reach a repeat far behind: the second half is nearly free.
      {"repeats far apart", RoundTrips()[9].data, 190000 + 190000 / 100},
      {"zeros", std::string(1 << 20, '\0'), 1000},
      {"text", Text(300000), 300000 / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LE(Compress(c.data).size(), c.atMost);
  }
  // Noise grows only by its escape bytes and the header.
  const std::string noise = apk_fixture::Noise(200000, 9);
  // The rarest of 256 values occurs at most 200000 / 256 = 781 times, so 1000 bytes are room
  // enough for one extra byte each; the 9 is the header.
  EXPECT_LE(Compress(noise).size(), 200000 + 200000 / 200 + 9);
}

}  // namespace
