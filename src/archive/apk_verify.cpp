#include "archive/apk_verify.h"

#include <set>

#include "archive/archive_reader.h"
#include "platform/binary_file.h"

const char kRefusedByWindows[] = "a character that Windows refuses in a name";
const char kNoFileNameOnWindows[] = "a name without a file's name at its end";

namespace {

// The header, the whole table and a name of the longest usable length for
// every entry: a compressed archive's directory that needs more holds a name
// that no file may be made for.
constexpr size_t kVerifyKeep =
    APK_HEADER_SIZE + (APK_RECORD_SIZE + APK_PATH_LIMIT) * static_cast<size_t>(APK_MAX_ENTRIES);

// Names as the file system compares them: either separator, a run of them
// one, none at the end, a component "." the folder it stands in, letters in
// any case.
std::string Folded(const std::string& name) {
  std::string folded;
  std::string component;
  auto endComponent = [&] {
    if (!component.empty() && component != ".") {
      if (!folded.empty()) folded += '\\';
      folded += component;
    }
    component.clear();
  };
  for (const char c : name) {
    if (c == '/' || c == '\\') {
      endComponent();
      continue;
    }
    component += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  endComponent();
  return folded;
}

bool RefusedByWindows(const std::string& name) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || std::string("<>\"|?*").find(c) != std::string::npos)
      return true;
  }
  return false;
}

// Windows drops a name's trailing dots and blanks: a last component of nothing
// else names the folder it stands in.
bool NamesNoFile(const std::string& name) {
  const std::string::size_type slash = name.find_last_of("\\/");
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  return last.find_first_not_of(". ") == std::string::npos;
}

std::string ParentOf(const std::string& folded) {
  const std::string::size_type slash = folded.rfind('\\');
  return slash == std::string::npos ? std::string() : folded.substr(0, slash);
}

// The folders and files that the extraction has made so far, as Windows
// compares names. It makes a folder only at each backslash of a name, and
// only inside one that exists; a file only inside one that exists.
class MadeSoFar {
 public:
  const char* Add(const ApkEntry& entry) {
    if (const char* problem = EntryNameProblem(entry)) return problem;
    if (NamesNoFile(entry.name)) return kNoFileNameOnWindows;
    if (RefusedByWindows(entry.name)) return kRefusedByWindows;
    for (std::string::size_type at = entry.name.find('\\'); at != std::string::npos;
         at = entry.name.find('\\', at + 1)) {
      // Asked for without the separators that end it.
      const std::string folder = Folded(entry.name.substr(0, at));
      if (!folder.empty() && Exists(ParentOf(folder)) && !files_.count(folder))
        folders_.insert(folder);
    }
    const std::string name = Folded(entry.name);
    if (!Exists(ParentOf(name))) return "its folder cannot be made";
    if (folders_.count(name)) return "a folder has that name";
    files_.insert(name);
    return nullptr;
  }

 private:
  bool Exists(const std::string& folder) const { return folder.empty() || folders_.count(folder); }
  std::set<std::string> folders_, files_;
};

// The names in table order, as the extraction makes them.
int32_t CheckNames(const std::vector<ApkEntry>& entries, ArchiveFailure& failure) {
  MadeSoFar made;
  for (const ApkEntry& entry : entries) {
    if (const char* problem = made.Add(entry)) {
      failure.format = apk_message::kCantWrite;
      failure.text = entry.name;
      failure.reason = FailureReason::Because(problem, entry.name);
      return APK_ERR_OPEN;
    }
  }
  return APK_OK;
}

// A compressed archive's names passed what is kept: the stored archive inside
// must still hold the whole name block, or its reading fails there.
int32_t CheckNameBlock(const ApkDirectory& directory, int64_t size, const std::string& path,
                       ArchiveFailure& failure) {
  int64_t end = static_cast<int64_t>(APK_HEADER_SIZE + APK_RECORD_SIZE * directory.entries.size());
  for (const ApkEntry& entry : directory.entries)
    end += entry.nameLength > 0 ? entry.nameLength : 0;
  if (end <= size) return APK_OK;
  failure.format = apk_message::kIoError;
  failure.text = path;
  failure.reason = FailureReason::Because(EndedReason(size, "the names"));
  return APK_ERR_IO;
}

}  // namespace

int32_t VerifyApk(const std::string& path, ArchiveFailure& failure) {
  failure = ArchiveFailure();
  BinaryFile file;
  bool compressed = false;
  int32_t code = OpenArchive(path, file, compressed, failure);
  if (code != APK_OK) return code;
  ApkDirectory directory;
  int64_t size = 0;
  if (!compressed) {
    StoredTableSource source(file, path);
    code = ReadTableAndNames(source, directory, failure);
    if (code == APK_OK) code = source.ReadToEnd(size, failure);
    if (code != APK_OK) return code;
  } else {
    file.Close();
    DecodedTableSource source(path, kVerifyKeep);
    code = source.Open(failure);
    if (code != APK_OK) return code;
    ArchiveFailure inner;
    const int32_t innerCode = ReadTableAndNames(source, directory, inner);
    const bool passedLimit = innerCode != APK_OK && source.PassedTheLimit();
    // The unpacking goes through the whole stream before the table is read.
    code = source.DecodeRest(failure);
    if (code != APK_OK) return code;
    size = source.Announced();
    if (passedLimit) {
      code = CheckNameBlock(directory, size, path, failure);
      if (code != APK_OK) return code;
    } else if (innerCode != APK_OK) {
      failure = inner;
      return innerCode;
    }
  }
  code = FindDataOutside(directory.entries, size, path, failure);
  if (code != APK_OK) return code;
  return CheckNames(directory.entries, failure);
}
