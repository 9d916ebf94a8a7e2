#pragma once

// One extraction of fuzzed bytes into a scratch folder, and the checks that no
// input may fail: nothing written beside the target folder, no temporary
// archive left behind, the current folder as it was; then the same bytes
// listed as setuptool lists them. The verifying reader reads the same bytes
// first: whatever extracts, it must find sound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "archive/apk_directory.h"
#include "archive/apk_extract.h"
#include "archive/apk_verify.h"
#include "fuzz_scratch.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "support/temp_folder.h"

namespace apk_fuzz {

class SilentBoxes : public MessageBoxes {
 public:
  int Show(const char*, const char*, unsigned) override { return ANSWER_OK; }
};

inline std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const FindEntry& entry : FindEntries(folder + "\\*")) {
    if (entry.name != "." && entry.name != "..") names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// outer\scratch\work is current (errors.txt goes there), scratch\pkg.apk the
// input, scratch\out the target; outer holds nothing else, so that a name
// reaching one or two levels up would show.
inline void ExtractScratch(const std::string& name, const std::string& bytes) {
  static SilentBoxes boxes;
  static ScopedSeam<MessageBoxes> useBoxes(boxes);
  static const std::string outer = fuzz_scratch::Folder(name.c_str());
  static const std::string scratch = [&] {
    MakeFolder(outer + "\\scratch");
    MakeFolder(outer + "\\scratch\\work");
    return outer + "\\scratch";
  }();
  const std::string archive = scratch + "\\pkg.apk";
  fuzz_scratch::WriteFile(archive, bytes.data(), bytes.size());

  // The fuzzer's own folder is current again afterwards: it writes its corpus there.
  std::string own, before;
  if (!GetCurrentFolder(own) || !SetCurrentFolder(scratch + "\\work") ||
      !GetCurrentFolder(before)) {
    __builtin_trap();
  }
  ArchiveFailure verified;
  const bool sound = VerifyApk(archive, verified) == APK_OK;
  const int32_t extracted = ExtractApk(archive, scratch + "\\out");
  // Names that only Windows refuses extract here, natively.
  if (extracted == APK_OK && !sound && verified.reason.detail != kRefusedByWindows &&
      verified.reason.detail != kNoFileNameOnWindows) {
    __builtin_trap();
  }
  std::string after;
  if (!GetCurrentFolder(after) || after != before) __builtin_trap();
  SetCurrentFolder(own);

  if (Names(outer) != std::vector<std::string>{"scratch"}) __builtin_trap();
  if (ReadWholeFile(archive) != bytes) __builtin_trap();
  const std::vector<std::string> top = Names(scratch);
  for (const std::string& entry : top) {
    if (entry != "out" && entry != "pkg.apk" && entry != "work") __builtin_trap();
  }
  for (const std::string& entry : Names(scratch + "\\work")) {
    if (entry != "errors.txt") __builtin_trap();
  }
  // No temporary archive stays behind: a file of such a name is one that the
  // archive holds.
  const bool compressed = bytes.compare(0, 4, "ARPK") == 0;
  if (compressed) {
    for (const std::string& name : Names(scratch + "\\out")) {
      const std::string folded = WindowsFileName(name);
      const bool temporary = folded.compare(0, 5, "_temp") == 0 && folded.size() >= 9 &&
                             folded.compare(folded.size() - 4, 4, ".arh") == 0;
      if (temporary && !AnEntryWouldReplace(archive, name)) __builtin_trap();
    }
  }
  // Whatever the extraction made, the system can remove again (the install
  // removes its temporary folder the same way).
  RemoveTree(scratch + "\\out");
  if (PathExists(scratch + "\\out")) __builtin_trap();
  RemoveFile(scratch + "\\work\\errors.txt");

  // The listing reads the same table and names without extracting: whatever
  // extracts lists, with as many entries, and a failure always says why.
  ApkDirectory directory;
  std::string message;
  const int32_t listed = ReadApkDirectory(archive, directory, message);
  if (directory.compressed != compressed) __builtin_trap();
  if (listed != APK_OK && message.empty()) __builtin_trap();
  if (listed == APK_OK) {
    if (directory.entries.empty() || directory.entries.size() > APK_MAX_ENTRIES) __builtin_trap();
    for (const ApkEntry& entry : directory.entries) {
      if (entry.name.size() > APK_PATH_LIMIT) __builtin_trap();
    }
  }
  if (extracted == APK_OK && listed != APK_OK) __builtin_trap();
}

}  // namespace apk_fuzz
