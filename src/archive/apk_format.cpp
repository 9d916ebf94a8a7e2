#include "archive/apk_format.h"

#include <new>

#include "platform/text.h"

namespace {

// Windows opens these devices for a path's component whatever folder it stands
// in, and also with an extension or blanks before it ("aux.txt", "nul .log").
bool IsDeviceName(const std::string& name, size_t start, size_t end) {
  size_t stem = start;
  while (stem < end && name[stem] != '.') ++stem;
  while (stem > start && name[stem - 1] == ' ') --stem;
  const std::string base = name.substr(start, stem - start);
  static const char* const kDevices[] = {"con", "prn", "aux", "nul"};
  for (const char* device : kDevices) {
    if (EqualsNoCase(base.c_str(), device)) return true;
  }
  if (base.size() != 4 || base[3] < '1' || base[3] > '9') return false;
  const std::string port = base.substr(0, 3);
  return EqualsNoCase(port.c_str(), "com") || EqualsNoCase(port.c_str(), "lpt");
}

}  // namespace

void ParseEntryTable(const unsigned char* records, int32_t count, std::vector<ApkEntry>& entries) {
  entries.assign(static_cast<size_t>(count), ApkEntry());
  for (int32_t i = 0; i < count; ++i) {
    const unsigned char* record = records + static_cast<size_t>(i) * APK_RECORD_SIZE;
    ApkEntry& entry = entries[static_cast<size_t>(i)];
    entry.dataOffset = ReadLe32(record);
    entry.dataSize = ReadLe32(record + 4);
    entry.nameLength = ReadLe32(record + 8);
    entry.accessTime = ReadLe32(record + 12);
    entry.modifyTime = ReadLe32(record + 16);
  }
}

NameRead ReadEntryNames(NameSource& source, std::vector<ApkEntry>& entries) {
  unsigned char buffer[APK_PATH_LIMIT];
  for (ApkEntry& entry : entries) {
    if (entry.nameLength <= 0) {
      entry.nameUnusable = true;
      continue;
    }
    // The kept part: the whole name when it is within the limit, else its start.
    const size_t length = static_cast<size_t>(entry.nameLength);
    const size_t kept = length < sizeof buffer ? length : sizeof buffer;
    if (!source.ReadExactly(buffer, kept)) return NameRead::kShort;
    for (size_t skipped = kept; skipped < length;) {
      unsigned char discard[4096];
      const size_t piece = length - skipped < sizeof discard ? length - skipped : sizeof discard;
      if (!source.ReadExactly(discard, piece)) return NameRead::kShort;
      skipped += piece;
    }
    const void* zero = std::memchr(buffer, 0, kept);
    const size_t nameSize =
        zero ? static_cast<size_t>(static_cast<const unsigned char*>(zero) - buffer) : kept;
    try {
      entry.name.assign(reinterpret_cast<const char*>(buffer), nameSize);
    } catch (const std::bad_alloc&) {
      return NameRead::kNoMemory;
    }
    entry.nameUnusable = length > APK_PATH_LIMIT || zero == nullptr;
  }
  return NameRead::kOk;
}

const char* UnsafeNameReason(const std::string& name) {
  if (name.empty()) return "an empty name";
  if (name[0] == '\\' || name[0] == '/') return "an absolute name";
  // A drive letter, or a stream of a file.
  if (name.find(':') != std::string::npos) return "a colon in the name";
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string::npos) end = name.size();
    // Windows drops the dots and blanks at the end of a path, so a last
    // component ".. " names the parent as ".." does. No archive needs a name
    // of nothing but dots and blanks: refused once it holds two dots.
    size_t dots = 0;
    bool onlyDotsAndBlanks = true;
    for (size_t i = start; i < end && onlyDotsAndBlanks; ++i) {
      if (name[i] == '.') {
        ++dots;
      } else if (name[i] != ' ') {
        onlyDotsAndBlanks = false;
      }
    }
    if (onlyDotsAndBlanks && dots >= 2) return "a name that leads out of the target folder";
    if (IsDeviceName(name, start, end)) return "a device's name";
    start = end + 1;
  }
  return nullptr;
}

const char* EntryNameProblem(const ApkEntry& entry) {
  if (entry.nameLength <= 0) return "a name length of 0 or less";
  if (entry.nameLength > static_cast<int32_t>(APK_PATH_LIMIT)) return "a name over 512 bytes";
  if (entry.nameUnusable) return "a name without its terminating zero";
  return UnsafeNameReason(entry.name);
}

std::string WindowsFileName(const std::string& name) {
  std::string result;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string::npos) end = name.size();
    size_t last = end;
    while (last > start && (name[last - 1] == '.' || name[last - 1] == ' ')) --last;
    const std::string component = name.substr(start, last - start);
    // "." drops to nothing; ".." is refused before any name is compared.
    if (!component.empty()) {
      if (!result.empty()) result += '\\';
      for (char c : component) result += FoldAscii(c);
    }
    start = end + 1;
  }
  return result;
}

DataPlace PlaceOfData(const ApkEntry& entry, int64_t archiveSize) {
  if (entry.dataOffset < 0) return DataPlace::kBeforeStart;
  if (entry.dataSize <= 0) return DataPlace::kInside;
  return int64_t{entry.dataOffset} + entry.dataSize > archiveSize ? DataPlace::kPastEnd
                                                                  : DataPlace::kInside;
}

std::string FormatArchiveMessage(const char* format, const std::string& text) {
  std::string message = format;
  const std::string::size_type slot = message.find("%s");
  if (slot != std::string::npos) message.replace(slot, 2, text);
  return message;
}
