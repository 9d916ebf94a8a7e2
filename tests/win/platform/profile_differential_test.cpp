/*
 * Compares our profile reader with the system's GetPrivateProfile functions on a table of awkward
 * INI texts. Each text is written to a file for the system and handed as the same bytes in memory
 * to ProfileText, and the whole list of questions is then asked of both. No expected answers are
 * written down: the system's answer is the expectation, so a new row in either table needs only
 * input. A second test asks the string questions about a file that is not there, where
 * ProfileString and ProfileInt take a null profile.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/profile_reader.h"
#include "support/temp_folder.h"

// Our own profile reader serves the native build; here, where the system's
// functions are at hand, every tricky file of the table is asked the same
// questions through both, and the answers must agree.
namespace {

// The bytes are a std::string because some rows hold zero bytes, at which a C string would end
// early.
struct TrickyFile {
  const char* what;
  std::string bytes;
};

std::string Repeat(char c, size_t count) { return std::string(count, c); }

// The lengths in the long value row sit around the questions' usual buffer of 256, which holds 255
// characters and the terminator: 300 is cut to 255, 255 just fits, 254 leaves one place over. The
// last value is 254 characters inside quotes, 256 in the file, so it fits only if the quotes go
// before the length is counted.
std::vector<TrickyFile> TrickyFiles() {
  return {
      {"spaces around =",
       "[Language]\n  defaultlanguage   =   3  \n\tkey\t=\tvalue with  inner  spaces\t\n"},
      {"quoted values",
       "[q]\na=\"quoted\"\nb='single'\nc=\"unmatched\nd=\"\ne=\"\"\nf=\"mixed'\ng= \" spaced \" \n"
       "h=\"a\"b\"\ni='x'\n"},
      {"duplicate sections",
       "[lang0]\ntext0=first\n[other]\nx=1\n[LANG0]\ntext0=second\ntext1=only in second\n"},
      {"duplicate keys", "[s]\nkey=first\nKEY=second\nkey=third\n"},
      {"keys in other case",
       "[Colours]\nSPLASHR=12\nsplashg=34\nSplashB=56\n[LaNg2]\nTeXt0=mixed\n"},
      {"long value", "[lang0]\ntext0=" + Repeat('x', 300) + "\ntext1=" + Repeat('y', 255) +
                         "\ntext2=" + Repeat('z', 254) + "\ntext3=\"" + Repeat('q', 254) + "\"\n"},
      {"missing section", "[other]\ntext0=not here\n"},
      {"comments",
       "; a comment\n[s]\n;key=commented\nkey=value ; not a comment\n# hash=1\nhash=2\n"},
      {"no final line end", "[s]\nfirst=1\nlast=the end"},
      {"CR LF", "[s]\r\nkey=value\r\nnum=42\r\n\r\n[t]\r\nother=x\r\n"},
      {"LF", "[s]\nkey=value\nnum=42\n\n[t]\nother=x\n"},
      {"CR only", "[s]\rkey=value\rnum=42\r"},
      {"mixed line ends", "[s]\nkey=value\rnum=42\n"},
      {"keys before a section", "lonely=1\n[s]\nkey=2\n"},
      {"broken section header", "[s]\nkey=1\n[broken\nafter=2\n[t] trailing text\ninside=3\n"},
      {"spaced section name", "[ Spaced Section ]\nkey=yes\n[\tTabbed\t]\nkey=tab\n"},
      {"equals in value", "[s]\nurl=http://x/?a=b=c\nempty=\nspace= \n"},
      {"bare key", "[s]\nkey\nkey=later\nother\n"},
      {"numbers",
       "[n]\na=42abc\nb=-17\nc=+5\nd=0x1A\ne=010\nf=abc\ng=\nh=99999999999\ni=0X1A\nj=0b101\n"
       "k=0o17\nl=\"7\"\nm=- 3\nn=   8\no=-0x10\np=4294967295\n"},
      {"empty file", ""},
      {"binary garbage",
       std::string("\x00\x01[s\x00]\n\xff\xfe\x80=\x81\nkey=va\x00lue\n[s]\nk\x00y=1\n\x1a\x1a",
                   32)},
      {"ctrl-z and high spaces", "[s]\nkey=\x1avalue\x1a\n\xa0pad=\xa0x\xa0\nfs=\x1cy\x1f\n"},
      {"latin letters in names", "[\xc4rger]\n\xd6L=1\n[\x8a]\nk=2\n"},
      {"utf-8 with mark", "\xef\xbb\xbf[s]\nkey=caf\xc3\xa9\n"},
      {"utf-16 with mark", std::string("\xff\xfe[\0s\0]\0\n\0k\0=\0v\0\n\0", 20)},
  };
}

// bufferSize is passed to both readers and counts the terminator, so a size of 4 leaves room for
// three characters.
struct Question {
  const char* section;
  const char* key;
  const char* defaultValue;
  size_t bufferSize;
};

// Questions are not tied to one file: each is put to all of them, and where the section or key is
// absent it checks the default. Small sizes test the cut: key a of section q has six letters
// inside its quotes, so size 7 takes it whole and size 6 takes five letters. Names with high bytes
// are asked in upper and lower case, to see whether letters outside ASCII match as the system
// matches them.
const Question kQuestions[] = {
    {"Language", "defaultlanguage", "", 256},
    {"s", "key", "", 256},
    {"s", "KEY", "dflt", 256},
    {"s", " key ", "", 256},
    {"S", "num", "", 256},
    {"s", "first", "", 256},
    {"s", "last", "", 256},
    {"s", "after", "none", 256},
    {"s", "[broken", "none", 256},
    {"s", "url", "", 256},
    {"s", "empty", "dflt", 256},
    {"s", "space", "dflt", 256},
    {"s", "other", "dflt", 256},
    {"s", "hash", "", 256},
    {"s", "# hash", "", 256},
    {"s", ";key", "none", 256},
    {"s", "pad", "", 256},
    {"s", "fs", "", 256},
    {"s", "k", "", 256},
    {"s", "key", "", 4},
    {"s", "key", "", 1},
    {"s", "key", "", 0},
    {"t", "other", "", 256},
    {"t", "inside", "none", 256},
    {"t] trailing text", "inside", "none", 256},
    {"", "lonely", "none", 256},
    {"Spaced Section", "key", "", 256},
    {" Spaced Section ", "key", "", 256},
    {"Tabbed", "key", "", 256},
    {"q", "a", "", 256},
    {"q", "b", "", 256},
    {"q", "c", "", 256},
    {"q", "d", "", 256},
    {"q", "e", "dflt", 256},
    {"q", "f", "", 256},
    {"q", "g", "", 256},
    {"q", "h", "", 256},
    {"q", "i", "", 3},
    {"q", "i", "", 2},
    {"q", "a", "", 7},
    {"q", "a", "", 6},
    {"lang0", "text0", "", 256},
    {"lang0", "text1", "", 256},
    {"lang0", "text2", "", 256},
    {"lang0", "text3", "", 256},
    {"other", "x", "", 256},
    {"Colours", "splashR", "", 256},
    {"lang2", "text0", "", 256},
    {"missing", "text0", "default  ", 256},
    {"missing", "text0", "\"quoted default\"", 256},
    {"missing", "text0", " ", 256},
    {"missing", "text0", "a long default", 5},
    {"\xe4rger", "\xf6l", "", 256},
    {"\x9a", "K", "", 256},
    {"\xc4RGER", "\xd6L", "", 256},
};

// The letters are the keys of the numbers row; the last name is a key in no file of the table, so
// it asks for the default.
const char* const kIntKeys[] = {"a", "b", "c", "d", "e", "f", "g", "h",      "i",
                                "j", "k", "l", "m", "n", "o", "p", "missing"};

// Makes control and high bytes readable in a failure text: 0xC4 becomes the four characters \xc4.
// Both sides of a comparison go through it.
std::string Show(const std::string& text) {
  std::string shown;
  // Taken as unsigned, because plain char may be signed, and 0xC4 would then reach snprintf as a
  // negative int and print as ffffffc4.
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      shown += hex;
    }
  }
  return shown;
}

TEST(ProfileReader, AnswersAsTheSystemDoesOnEveryTrickyFile) {
  TempFolder folder;
  int fileNumber = 0;
  for (const TrickyFile& tricky : TrickyFiles()) {
    // A new name for every file: the system keeps read profiles in a cache.
    const std::string path =
        folder.Write("tricky" + std::to_string(fileNumber++) + ".ini", tricky.bytes);
    const ProfileText ours(tricky.bytes);
    for (const Question& q : kQuestions) {
      // One byte more than the system is told of, so data() points at real storage even for size
      // 0.
      std::vector<char> buffer(q.bufferSize + 1, '#');
      const DWORD length = GetPrivateProfileStringA(q.section, q.key, q.defaultValue, buffer.data(),
                                                    static_cast<DWORD>(q.bufferSize), path.c_str());
      // The returned length leaves out the terminator: size 4 on key=value gives 3 and the string
      // val. With size 0 there is no room even for a terminator, so the buffer is not read and the
      // expected answer is empty.
      const std::string system = q.bufferSize ? std::string(buffer.data(), length) : std::string();
      EXPECT_EQ(Show(ProfileString(&ours, q.section, q.key, q.defaultValue, q.bufferSize)),
                Show(system))
          << tricky.what << ": [" << Show(q.section) << "] " << Show(q.key) << " size "
          << q.bufferSize;
    }
    for (const char* section : {"n", "Language", "Colours", "s", "missing"}) {
      for (const char* key : kIntKeys) {
        // With 0 alone, a value read as zero could not be told from a missing key; -5 tells them
        // apart and shows what becomes of a negative default.
        for (int defaultValue : {0, -5}) {
          // The system function returns an unsigned int. The cast turns it back, so b=-17 is
          // compared as -17 and not as 4294967279.
          const int32_t system =
              static_cast<int32_t>(GetPrivateProfileIntA(section, key, defaultValue, path.c_str()));
          EXPECT_EQ(ProfileInt(&ours, section, key, defaultValue), system)
              << tricky.what << ": [" << section << "] " << key << " default " << defaultValue;
        }
      }
      // Section Language of the first file gives 3 here; a section without the key gives the
      // default 9.
      EXPECT_EQ(
          ProfileInt(&ours, section, "defaultlanguage", 9),
          static_cast<int32_t>(GetPrivateProfileIntA(section, "defaultlanguage", 9, path.c_str())))
          << tricky.what;
    }
  }
}

TEST(ProfileReader, AMissingFileGivesTheDefaultsAsTheSystemDoes) {
  TempFolder folder;
  const std::string path = folder.Join("absent.ini");
  for (const Question& q : kQuestions) {
    std::vector<char> buffer(q.bufferSize + 1, '#');
    const DWORD length = GetPrivateProfileStringA(q.section, q.key, q.defaultValue, buffer.data(),
                                                  static_cast<DWORD>(q.bufferSize), path.c_str());
    const std::string system = q.bufferSize ? std::string(buffer.data(), length) : std::string();
    // A null profile tells our reader that there is no file. Every question then ends at its
    // default, so this compares what both sides do with a default's trailing blanks, its quotes
    // and the cut to bufferSize.
    EXPECT_EQ(Show(ProfileString(nullptr, q.section, q.key, q.defaultValue, q.bufferSize)),
              Show(system))
        << "[" << q.section << "] " << q.key << " size " << q.bufferSize;
  }
  EXPECT_EQ(ProfileInt(nullptr, "n", "a", 7),
            static_cast<int32_t>(GetPrivateProfileIntA("n", "a", 7, path.c_str())));
}

}  // namespace
