/*
 * Carries out the archive actions: Run picks one from a table, checks its options and operands,
 * and hands the operands to Extract, List, Test or Create. These turn the typed paths into the
 * program's form, call the archive functions and reduce the outcome to an exit status. Extraction
 * reports through a listener installed for the length of the call; the other actions get a failure
 * or message back and print it themselves. Where a message may name a path, the typed form is put
 * back first.
 */
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "archive/apk_compressor.h"
#include "archive/apk_directory.h"
#include "archive/apk_extract.h"
#include "archive/apk_verify.h"
#include "archive/apk_writer.h"
#include "commands.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/user_paths.h"
#include "typed_paths.h"

namespace {

// The extraction's messages are for whoever runs the tool: one line each on
// standard error, with the archive, the paths as typed, and the reason.
class FailureLines : public ArchiveFailureListener {
 public:
  // Both arguments are kept as references, so they must outlive this object, as Extract's argument
  // list and its local table do.
  FailureLines(const std::string& archive, const TypedPaths& paths)
      : archive_(archive), paths_(paths) {}
  void Failed(const ArchiveFailure& failure) override {
    PrintArchiveFailure(archive_, paths_, failure);
  }

 private:
  const std::string& archive_;
  const TypedPaths& paths_;
};

// What the listener has said already.
class QuietBoxes : public MessageBoxes {
 public:
  int Show(const char*, const char*, unsigned) override { return ANSWER_OK; }
};

// Judges a path already in the program's form: a leading backslash, as in "\dist", or a colon in
// second place, as in "C:\dist". An empty path is not absolute.
bool IsAbsolute(const std::string& path) {
  return (!path.empty() && path[0] == '\\') || (path.size() >= 2 && path[1] == ':');
}

// The extraction enters its target folder and names the files from there, so
// both paths are made independent of the current folder first.
std::string AbsolutePath(const std::string& userPath) {
  const std::string path = FromUserPath(userPath);
  std::string current;
  // When the current folder cannot be found out, the path goes back still relative; no error is
  // raised here.
  if (IsAbsolute(path) || !GetCurrentFolder(current)) return path;
  // A root such as "C:\" already ends in a backslash, other folders do not: "C:\work" and "a.apk"
  // give "C:\work\a.apk".
  if (current.empty() || current.back() != '\\') current += '\\';
  return current + path;
}

// Seconds since 1970 as "YYYY-MM-DDTHH:MM:SSZ", by the civil calendar.
std::string IsoTime(int64_t seconds) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // Division truncates toward zero, so a time before 1970 leaves a negative rest. For -1 second,
  // days 0 and rest -1 become days -1 and rest 86399, which is 23:59:59 on 1969-12-31.
  if (rest < 0) rest += 86400, --days;
  // Moves day 0 from 1970-01-01 back to 0000-03-01. With years starting in March the leap day
  // comes last and does not shift the other months.
  days += 719468;
  // An era is 400 years, or 146097 days. Taking off 146096 first makes the division round down for
  // negative days too.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365, which leaves a year from 0 to 399. For
  // 1970-01-01 dayOfEra is 135080, and (135080 - 92 + 3 - 0) / 365 gives 369.
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Five months from March on hold 153 days, so this finds the month without a table; 0 is March
  // and 11 is February. Day 306 gives 1532 / 153 = 10, January, and the next line then gives day
  // 1.
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  // January and February close a year that began in March, so they belong to the next calendar
  // year: 369 + 4 * 400 + 1 = 1970.
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ",
                static_cast<long long>(year), static_cast<long long>(month),
                static_cast<long long>(day), static_cast<long long>(rest / 3600),
                static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
  return text;
}

int Extract(const std::vector<std::string>& args) {
  const std::string archive = AbsolutePath(args[0]);
  const std::string target = AbsolutePath(args[1]);
  TypedPaths paths;
  // Both paths are entered in their absolute form, the one handed to the extraction, so that a
  // failure naming them can be matched to what was typed.
  paths.AddFile(archive, args[0]);
  paths.AddFolder(target, args[1]);
  FailureLines lines(args[0], paths);
  // The listener is declared before its seam, and the boxes below likewise, so that on return the
  // seam is undone while the object behind it still exists.
  ScopedSeam<ArchiveFailureListener> useLines(lines);
  QuietBoxes quiet;
  ScopedSeam<MessageBoxes> useQuiet(quiet);
  return ExtractApk(archive, target) == APK_OK ? EXIT_DONE : EXIT_FAILED;
}

int List(const std::vector<std::string>& args) {
  const std::string path = FromUserPath(args[0]);
  TypedPaths paths;
  paths.AddFile(path, args[0]);
  ApkDirectory directory;
  ArchiveFailure failure;
  // A directory that cannot be read ends the action before anything reaches standard output.
  if (ReadApkDirectory(path, directory, failure) != APK_OK) {
    PrintArchiveFailure(args[0], paths, failure);
    return EXIT_FAILED;
  }
  std::string out;
  for (const ApkEntry& entry : directory.entries) {
    out += std::to_string(entry.dataSize) + "\t" + IsoTime(entry.modifyTime) + "\t" + entry.name +
           "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  // Flushed before the check below, so that a failure line comes after the listing when both
  // streams go to the same place.
  std::fflush(stdout);
  // A listing of a cut archive must not pass for a good one.
  const int64_t size = StoredArchiveSize(path, directory);
  // The lines already printed stay; the failure line and the exit status tell that entry data lies
  // outside the archive. A negative size skips this check.
  if (size >= 0 && FindDataOutside(directory.entries, size, path, failure) != APK_OK) {
    PrintArchiveFailure(args[0], paths, failure);
    return EXIT_FAILED;
  }
  return EXIT_DONE;
}

// One line per archive on standard output: "ARCHIVE: OK", or the first fault.
int Test(const std::vector<std::string>& args) {
  bool allSound = true;
  for (const std::string& typed : args) {
    const std::string path = FromUserPath(typed);
    ArchiveFailure failure;
    std::string verdict = "OK";
    if (VerifyApk(path, failure) != APK_OK) {
      // A bad archive does not end the loop: the rest are still tested, and this flag carries the
      // failure to the exit status.
      allSound = false;
      // Only the archive's path is a path here: a name in "Can't write" is
      // the entry's, as stored.
      if (failure.text == path) failure.text = typed;
      verdict = DescribeFailure(failure);
    }
    std::printf("%s: %s\n", typed.c_str(), verdict.c_str());
    // Shows this verdict before the next archive, which may take long, is read.
    std::fflush(stdout);
  }
  return allSound ? EXIT_DONE : EXIT_FAILED;
}

// Reading the files and compressing them show the bar on a terminal.
class CreateProgress {
 public:
  // running_ is declared before window_, so it has its value when its address is handed over and
  // still exists while the window is destroyed. The address also ties this object to its place: it
  // must not be copied or moved.
  CreateProgress() : window_(CreateProgressWindow(&running_, true, "setuptool")) {}
  void Stage(const char* text) {
    // No percentage equals -1, so the first report of a new stage reaches the window even when it
    // is 0.
    shown_ = -1;
    if (window_) window_->SetText(text, 0, 100);
  }
  // The function returned holds a pointer to this object and must not be called after it is gone.
  ProgressReport Reporter() {
    return [this](int64_t done, int64_t total) {
      // A total of 0 counts as 0 percent instead of dividing by it; 150 of 200 gives 75.
      const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 0;
      // Reports that leave the whole percentage unchanged are dropped, so many small steps do not
      // redraw the bar.
      if (percent == shown_ || !window_) return;
      shown_ = percent;
      window_->SetPos(percent);
    };
  }
  // May be called again: a second reset does nothing, and later stages and reports find no window
  // and return.
  void Close() { window_.reset(); }

 private:
  uint8_t running_ = 1;
  std::unique_ptr<ProgressWindow> window_;
  int shown_ = -1;
};

int Create(const std::vector<std::string>& args, bool compressed) {
  const std::string archive = FromUserPath(args[0]);
  const std::string folder = FromUserPath(args[1]);
  TypedPaths paths;
  paths.AddFile(archive, args[0]);
  paths.AddFolder(folder, args[1]);
  std::vector<ArchiveSource> sources;
  std::string stored, message;
  CreateProgress progress;
  progress.Stage("Reading files...");
  // The first step that fails stops the chain, so message is the one that step left.
  bool made = CollectArchiveSources(folder, sources, message) &&
              BuildStoredArchive(sources, stored, message, progress.Reporter());
  if (made) {
    std::string bytes;
    if (compressed) {
      progress.Stage("Compressing...");
      // The compressed variant is made from the finished stored archive, so both variants start
      // from the same bytes.
      bytes = CompressArchive(reinterpret_cast<const unsigned char*>(stored.data()), stored.size(),
                              progress.Reporter());
    } else {
      // Hands the archive over without a second copy in memory.
      bytes.swap(stored);
    }
    progress.Close();
    made = WriteWholeFile(archive, bytes, message);
  }
  // Takes the bar away when a step above failed, before the problem is printed. After a build that
  // succeeded it is closed already.
  progress.Close();
  if (made) return EXIT_DONE;
  PrintProblem(args[0], paths.ShowIn(message));
  return EXIT_FAILED;
}

// An action of the command: its name, the number of operands, its options.
struct Action {
  const char* name;
  // 0 stands for "one or more", not for none; Run tests it that way.
  size_t operands;
  std::vector<std::string> options;
};

const Action kActions[] = {
    {"extract", 2, {}},
    {"list", 1, {}},
    {"test", 0, {}},
    {"create", 2, {"--compressed"}},
};

int Run(int argc, char** argv) {
  if (argc < 1) return UsageError(kApkCommand, "an action expected");
  const std::string name = argv[0];
  const Action* action = nullptr;
  for (const Action& candidate : kActions) {
    if (name == candidate.name) action = &candidate;
  }
  if (!action) return UsageError(kApkCommand, "unknown action '" + name + "'");
  Arguments arguments;
  // Options are checked against the chosen action, so "--compressed" after "list" is an unknown
  // option. The error has been printed by the time this returns false.
  if (!SplitArguments(kApkCommand, argc - 1, argv + 1, action->options, arguments))
    return EXIT_USAGE;
  const std::vector<std::string>& operands = arguments.operands;
  bool empty = false;
  // An empty operand is treated like a wrong count: apk list "" gets "list takes 1 operand".
  for (const std::string& operand : operands) empty = empty || operand.empty();
  // test takes one archive or more; the others a fixed number of operands.
  const bool countRight =
      action->operands == 0 ? !operands.empty() : operands.size() == action->operands;
  if (!countRight || empty) {
    return UsageError(kApkCommand, action->operands == 0
                                       ? name + " takes one archive or more"
                                       : name + " takes " + std::to_string(action->operands) +
                                             (action->operands == 1 ? " operand" : " operands"));
  }
  if (name == "extract") return Extract(operands);
  if (name == "list") return List(operands);
  if (name == "test") return Test(operands);
  // What remains is create. A new entry in kActions needs a branch above, or it would end up here.
  return Create(operands, arguments.Has("--compressed"));
}

}  // namespace

const Command kApkCommand = {
    "apk",
    "extract, list, test or make APK archives",
    "usage: setuptool apk extract ARCHIVE FOLDER\n"
    "       setuptool apk list ARCHIVE\n"
    "       setuptool apk test ARCHIVE...\n"
    "       setuptool apk create [--compressed] ARCHIVE FOLDER\n",
    "  extract   unpacks ARCHIVE (either variant) into FOLDER as setup.exe does; a\n"
    "            failure's message also goes to errors.txt in the current folder\n"
    "  list      one line per entry: size, tab, modify time (UTC), tab, name; exit 1\n"
    "            when the archive is shorter than its table says\n"
    "  test      reads each ARCHIVE whole, writing nothing, and prints one line for\n"
    "            each: 'ARCHIVE: OK', or the message the extraction would give, with\n"
    "            the entry and the reason; exit 1 when one is not sound\n"
    "  create    packs every file below FOLDER, names in byte order, times from the\n"
    "            files; --compressed makes the compressed variant\n"
    "\n"
    "Exit status: 0 done, 1 failed, 2 usage error.\n",
    Run,
};
