#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive/apk_compressor.h"
#include "archive/apk_directory.h"
#include "archive/apk_extract.h"
#include "archive/apk_writer.h"
#include "commands.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/user_paths.h"
#include "stderr_boxes.h"

namespace {

bool IsAbsolute(const std::string& path) {
  return (!path.empty() && path[0] == '\\') || (path.size() >= 2 && path[1] == ':');
}

// The extraction enters its target folder and names the files from there, so
// both paths are made independent of the current folder first.
std::string AbsolutePath(const std::string& userPath) {
  const std::string path = FromUserPath(userPath);
  std::string current;
  if (IsAbsolute(path) || !GetCurrentFolder(current)) return path;
  if (current.empty() || current.back() != '\\') current += '\\';
  return current + path;
}

// Seconds since 1970 as "YYYY-MM-DDTHH:MM:SSZ", by the civil calendar.
std::string IsoTime(int64_t seconds) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  if (rest < 0) rest += 86400, --days;
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ",
                static_cast<long long>(year), static_cast<long long>(month),
                static_cast<long long>(day), static_cast<long long>(rest / 3600),
                static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
  return text;
}

int Extract(const std::vector<std::string>& args) {
  StderrBoxes boxes;
  ScopedSeam<MessageBoxes> useBoxes(boxes);
  return ExtractApk(AbsolutePath(args[0]), AbsolutePath(args[1])) == APK_OK ? EXIT_DONE
                                                                            : EXIT_FAILED;
}

int List(const std::vector<std::string>& args) {
  ApkDirectory directory;
  std::string message;
  if (ReadApkDirectory(FromUserPath(args[0]), directory, message) != APK_OK) {
    std::fputs(message.c_str(), stderr);
    if (message.empty() || message.back() != '\n') std::fputc('\n', stderr);
    return EXIT_FAILED;
  }
  std::string out;
  for (const ApkEntry& entry : directory.entries) {
    out += std::to_string(entry.dataSize) + "\t" + IsoTime(entry.modifyTime) + "\t" + entry.name +
           "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  return EXIT_DONE;
}

int Create(const std::vector<std::string>& args, bool compressed) {
  std::vector<ArchiveSource> sources;
  std::string stored, message;
  const bool made = CollectArchiveSources(FromUserPath(args[1]), sources, message) &&
                    BuildStoredArchive(sources, stored, message);
  if (made) {
    const std::string bytes =
        compressed
            ? CompressArchive(reinterpret_cast<const unsigned char*>(stored.data()), stored.size())
            : stored;
    if (WriteWholeFile(FromUserPath(args[0]), bytes, message)) return EXIT_DONE;
  }
  std::fprintf(stderr, "%s\n", message.c_str());
  return EXIT_FAILED;
}

// An action of the command: its name, the number of operands, its options.
struct Action {
  const char* name;
  size_t operands;
  std::vector<std::string> options;
};

const Action kActions[] = {
    {"extract", 2, {}},
    {"list", 1, {}},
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
  if (!SplitArguments(kApkCommand, argc - 1, argv + 1, action->options, arguments))
    return EXIT_USAGE;
  const std::vector<std::string>& operands = arguments.operands;
  bool empty = false;
  for (const std::string& operand : operands) empty = empty || operand.empty();
  if (operands.size() != action->operands || empty) {
    return UsageError(kApkCommand, name + " takes " + std::to_string(action->operands) +
                                       (action->operands == 1 ? " operand" : " operands"));
  }
  if (name == "extract") return Extract(operands);
  if (name == "list") return List(operands);
  return Create(operands, arguments.Has("--compressed"));
}

}  // namespace

const Command kApkCommand = {
    "apk",
    "extract, list or make APK archives",
    "usage: setuptool apk extract ARCHIVE FOLDER\n"
    "       setuptool apk list ARCHIVE\n"
    "       setuptool apk create [--compressed] ARCHIVE FOLDER\n",
    "  extract   unpacks ARCHIVE (either variant) into FOLDER as setup.exe does; a\n"
    "            failure's message also goes to errors.txt in the current folder\n"
    "  list      one line per entry: size, tab, modify time (UTC), tab, name\n"
    "  create    packs every file below FOLDER, names in byte order, times from the\n"
    "            files; --compressed makes the compressed variant\n"
    "\n"
    "Exit status: 0 done, 1 failed, 2 usage error.\n",
    Run,
};
