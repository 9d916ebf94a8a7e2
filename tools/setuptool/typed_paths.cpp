/*
 * Keeps pairs of Windows path and typed path, and swaps one for the other when a message is
 * printed. Callers register files and folders first; Show then looks for an exact file before it
 * tries folders in the order they were added. ShowIn finds the path inside a longer message and
 * hands it to Show.
 */
#include "typed_paths.h"

#include <cstdio>

#include "archive/apk_format.h"
#include "archive/archive_failure.h"
#include "platform/user_paths.h"

namespace {

// The last character always stays, so a lone "\" or "/" survives as the root rather than becoming
// empty.
std::string WithoutTrailing(std::string path, const std::string& separators) {
  while (path.size() > 1 && separators.find(path.back()) != std::string::npos) path.pop_back();
  return path;
}

}  // namespace

void TypedPaths::AddFile(const std::string& windowsForm, const std::string& typed) {
  files_.emplace_back(windowsForm, typed);
}

void TypedPaths::AddFolder(const std::string& windowsForm, const std::string& typed) {
  folders_.emplace_back(WithoutTrailing(windowsForm, "\\"), WithoutTrailing(typed, "/\\"));
}

std::string TypedPaths::Show(const std::string& windowsPath) const {
  for (const auto& file : files_) {
    if (windowsPath == file.first) return file.second;
  }
  for (const auto& folder : folders_) {
    const std::string& prefix = folder.first;
    if (windowsPath.compare(0, prefix.size(), prefix) != 0) continue;
    if (windowsPath.size() == prefix.size()) return folder.second;
    // The match must end at a separator: "C:\ab\x" is not below "C:\a". The prefix "\" already
    // ends in one, so "\x" passes.
    if (windowsPath[prefix.size()] != '\\' && prefix.back() != '\\') continue;
    const std::string below = windowsPath.substr(prefix.size());
    // A folder typed as nothing, the current one, is shown as nothing.
    if (folder.second.empty()) return ToUserPath(below.substr(below[0] == '\\' ? 1 : 0));
    return folder.second + ToUserPath(below);
  }
  return windowsPath;
}

std::string TypedPaths::ShowIn(const std::string& message) const {
  // npos is the largest value, so a search that finds nothing never lowers it, and the earliest
  // match wins.
  std::string::size_type at = std::string::npos;
  for (const auto* list : {&files_, &folders_}) {
    for (const auto& known : *list) {
      const std::string::size_type found = message.find(known.first);
      if (found < at) at = found;
    }
  }
  if (at == std::string::npos) return message;
  std::string::size_type end = message.find(" (", at);
  if (end == std::string::npos) end = message.size();
  return message.substr(0, at) + Show(message.substr(at, end - at)) + message.substr(end);
}

void PrintArchiveFailure(const std::string& archive, const TypedPaths& paths,
                         const ArchiveFailure& failure) {
  std::string message = FormatArchiveMessage(failure.format, paths.Show(failure.text));
  while (!message.empty() && message.back() == '\n') message.pop_back();
  PrintProblem(archive, message, DescribeReason(failure.reason));
}

std::string TypedFolderOf(const std::string& typed) {
  // For example, "in/a.apk" gives "in/", while "a.apk" gives an empty string.
  const std::string::size_type slash = typed.find_last_of(ToUserPath("\\") + "\\/");
  return slash == std::string::npos ? std::string() : typed.substr(0, slash + 1);
}

void PrintProblem(const std::string& where, const std::string& message, const std::string& reason) {
  std::string line = "setuptool: " + where + ": " + message;
  if (!reason.empty()) line += " (" + reason + ")";
  line += '\n';
  // Pending standard output goes first, so the problem appears after it when both share a
  // terminal.
  std::fflush(stdout);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}
