#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The two APK archive variants, as the packages ship them. All numbers are
// little-endian.
//
// Stored archive:
//   "TOMA" | totalSize (i32, the sum of the entries' sizes) | entryCount (i32, 1..1024)
//   | entryCount records of 20 bytes: dataOffset, dataSize, nameLength, accessTime,
//     modifyTime (i32 each; times in seconds since 1970, UTC)
//   | the names, each nameLength bytes with its terminating zero, back to back
//   | the entries' bytes, wherever their dataOffset says.
//
// Compressed archive: "ARPK" | unpackedSize (i32) | escape byte E | tokens to the
// end of the file, which produce the stored archive:
//   B (B != E)           the byte B
//   E E                  the byte E
//   E K B (K >= 10)      B repeated K - 5 times
//   E K off len (K <= 9) len bytes from absolute position off of the output; off
//                        has max(1, K % 5) bytes, len 1 byte for K < 5, else 2.

// Data moves in blocks of this size. Benchmarks build the same code with a
// larger block to see what the size costs.
#ifndef SETUP_APK_BLOCK
#define SETUP_APK_BLOCK 32768
#endif
constexpr size_t APK_BLOCK = SETUP_APK_BLOCK;
static_assert(APK_BLOCK >= 32768 && (APK_BLOCK & (APK_BLOCK - 1)) == 0,
              "the block must be a power of two of at least 32 KiB");

constexpr char APK_STORED_MAGIC[4] = {'T', 'O', 'M', 'A'};
constexpr char APK_COMPRESSED_MAGIC[4] = {'A', 'R', 'P', 'K'};
constexpr int32_t APK_MAX_ENTRIES = 1024;
constexpr size_t APK_HEADER_SIZE = 12;
constexpr size_t APK_RECORD_SIZE = 20;
constexpr size_t APK_COMPRESSED_HEADER_SIZE = 9;
// Names are at most this long, terminating zero included; a folder with its
// backslash, and a folder with an entry's name, stay below it.
constexpr size_t APK_PATH_LIMIT = 512;
// The temporary stored archive's path stays below this.
constexpr size_t APK_TEMP_PATH_LIMIT = 496;
// The temporary stored archive is "_temp.arh", or, where the user has a file
// of that name, the first free of "_temp-1.arh", "_temp-2.arh", ... up to this.
constexpr char APK_TEMP_NAME[] = "_temp.arh";
constexpr int APK_MAX_TEMP_NUMBER = 9999;
inline std::string TemporaryArchiveName(int number) {
  return number == 0 ? APK_TEMP_NAME : "_temp-" + std::to_string(number) + ".arh";
}
// The number of a name that TemporaryArchiveName gave.
inline int TemporaryArchiveNumber(const std::string& name) {
  return name == APK_TEMP_NAME ? 0 : std::atoi(name.c_str() + 6);
}

// A relative name as Windows takes it: either separator, "." components and
// empty ones dropped, the dots and blanks that end a component dropped, letters
// in one case; components joined with backslashes.
std::string WindowsFileName(const std::string& name);

// Copy tokens: the longest length field and the shortest run.
constexpr uint32_t APK_MAX_COPY = 65535;
constexpr int APK_MIN_RUN = 5;
constexpr int APK_MAX_RUN = 250;

// Result codes; the message has been shown and logged before a negative one.
constexpr int32_t APK_OK = 0;
constexpr int32_t APK_ERR_MEMORY = -1;  // a buffer or name; also too little disk space
constexpr int32_t APK_ERR_IO = -2;      // read, write, seek, folder; truncated data
constexpr int32_t APK_ERR_OPEN = -3;    // archive or output file not opened, name refused
constexpr int32_t APK_ERR_FORMAT = -4;  // magic, entry count, copy token

// The messages, as the people who build distributions know them.
namespace apk_message {
constexpr char kNoCurrentFolder[] = "Cannot determine current directory";
constexpr char kOutOfMemory[] = "Out of memory";
constexpr char kCantRead[] = "Can't read %s\n";
constexpr char kIoError[] = "i/o error in file %s\n";
constexpr char kBadHeader[] = "Incorrect archive header";
constexpr char kBadCount[] = "Invalid nr of files in archive";
constexpr char kNoSubfolder[] = "Could not access subdirectory %s";
constexpr char kCantWrite[] = "Can't write %s\n";
constexpr char kSeekError[] = "Seek error";
constexpr char kNoBuffers[] = "No memory for buffers";
constexpr char kNotValid[] = "Not a valid archive: %s\n";
constexpr char kBadEscape[] = "Bad escape sequence in %s";
constexpr char kFlushForCopy[] = "error writing to %s";
constexpr char kCopySeek[] = "Seek error in %s";
constexpr char kWriteError[] = "Error writing to %s";
constexpr char kIncomplete[] = "Incomplete archive!";
}  // namespace apk_message

inline int32_t ReadLe32(const unsigned char* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 |
                              static_cast<uint32_t>(p[3]) << 24);
}

inline void WriteLe32(unsigned char* p, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

// One record of the table, with its name as the reader keeps it.
struct ApkEntry {
  int32_t dataOffset = 0;
  int32_t dataSize = 0;
  int32_t nameLength = 0;
  int32_t accessTime = 0;
  int32_t modifyTime = 0;
  // The name's bytes up to its terminating zero (at most APK_PATH_LIMIT of them).
  std::string name;
  // Refused before any file is made for it: a length of 0 or over the limit, or
  // no terminating zero within its length.
  bool nameUnusable = false;
};

// The header of a stored archive, past its magic.
inline void ParseStoredCounts(const unsigned char* eightBytes, int32_t& totalSize,
                              int32_t& entryCount) {
  totalSize = ReadLe32(eightBytes);
  entryCount = ReadLe32(eightBytes + 4);
}

// The table's records, count of them, without their names.
void ParseEntryTable(const unsigned char* records, int32_t count, std::vector<ApkEntry>& entries);

// Where the names come from: a stored archive's file, or the decoded start of a
// compressed one.
class NameSource {
 public:
  virtual ~NameSource() = default;
  // Exactly size bytes, or false.
  virtual bool ReadExactly(void* buffer, size_t size) = 0;
};

enum class NameRead { kOk, kShort, kNoMemory };

// Reads the name block for the entries in table order. Each name takes
// nameLength bytes of the block; a name over the limit is still read past, so
// that the names after it are found, but is marked unusable, as is a name of
// length 0 (or less: it takes no bytes) and one without its zero.
NameRead ReadEntryNames(NameSource& source, std::vector<ApkEntry>& entries);

// A name that may be joined to the target folder: relative (no drive letter
// with colon, no leading backslash or slash) and without a ".." component
// between backslashes or slashes (nor one that Windows reads as "..": dots and
// blanks only, two dots or more). Nor may a component name a device (CON, PRN,
// AUX, NUL, COM1 to COM9, LPT1 to LPT9, in any case, with any extension), nor
// the name hold a colon, which NTFS reads as the start of a hidden stream.
// UnsafeNameReason says why a name is not safe ("a device's name"), or gives
// null when it is.
const char* UnsafeNameReason(const std::string& name);
inline bool IsSafeEntryName(const std::string& name) { return UnsafeNameReason(name) == nullptr; }

// Why no file may be made for an entry's name: unusable as read (see
// ReadEntryNames) or unsafe. Null when the name may be used.
const char* EntryNameProblem(const ApkEntry& entry);

// Where an entry's bytes lie in a stored archive of archiveSize bytes. An entry
// of no bytes reads nothing, but its offset is still sought.
enum class DataPlace { kInside, kBeforeStart, kPastEnd };
DataPlace PlaceOfData(const ApkEntry& entry, int64_t archiveSize);

// The text of a message: the format's one "%s" replaced by text.
std::string FormatArchiveMessage(const char* format, const std::string& text);
