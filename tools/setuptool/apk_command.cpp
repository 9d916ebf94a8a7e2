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

namespace {

// The extraction's messages are for whoever runs the tool: standard error, in
// either build.
class StderrBoxes : public MessageBoxes {
 public:
  int Show(const char* text, const char*, unsigned) override {
    const std::string message = text ? text : "";
    std::fputs(message.c_str(), stderr);
    if (message.empty() || message.back() != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
    return ANSWER_OK;
  }
};

int Usage() {
  std::fprintf(stderr,
               "usage: setuptool apk extract ARCHIVE FOLDER\n"
               "       setuptool apk list ARCHIVE\n"
               "       setuptool apk create [--compressed] ARCHIVE FOLDER\n");
  return EXIT_USAGE;
}

bool IsAbsolute(const std::string& path) {
  return (!path.empty() && path[0] == '\\') || (path.size() >= 2 && path[1] == ':');
}

// The extraction enters its target folder and names the files from there, so
// both paths are made independent of the current folder first.
std::string AbsolutePath(const char* userPath) {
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

int Extract(const std::vector<const char*>& args) {
  if (args.size() != 2 || !*args[0] || !*args[1]) return Usage();
  StderrBoxes boxes;
  ScopedSeam<MessageBoxes> useBoxes(boxes);
  return ExtractApk(AbsolutePath(args[0]), AbsolutePath(args[1])) == APK_OK ? EXIT_DONE
                                                                            : EXIT_FAILED;
}

int List(const std::vector<const char*>& args) {
  if (args.size() != 1 || !*args[0]) return Usage();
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

int Create(const std::vector<const char*>& args, bool compressed) {
  if (args.size() != 2 || !*args[0] || !*args[1]) return Usage();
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

}  // namespace

int RunApkCommand(int argc, char** argv) {
  if (argc < 1) return Usage();
  const std::string action = argv[0];
  bool compressed = false;
  bool optionsEnded = false;
  std::vector<const char*> args;
  for (int i = 1; i < argc; ++i) {
    if (!optionsEnded && action == "create" && std::strcmp(argv[i], "--compressed") == 0) {
      compressed = true;
    } else if (!optionsEnded && std::strcmp(argv[i], "--") == 0) {
      optionsEnded = true;
    } else if (!optionsEnded && argv[i][0] == '-' && argv[i][1] != 0) {
      return Usage();
    } else {
      args.push_back(argv[i]);
    }
  }
  if (action == "extract") return Extract(args);
  if (action == "list") return List(args);
  if (action == "create") return Create(args, compressed);
  return Usage();
}
