/*
 * Gives a test a throwaway folder and the file helpers around it. The constructor makes the
 * folder, Write makes the parent folders through MakeSubfolder before it opens the file, and the
 * destructor hands everything to RemoveTree. Where the temporary folder or a file can't be made,
 * the process aborts rather than letting the test run on without it.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>

#include "platform/file_system.h"

namespace {
std::atomic<unsigned> g_counter{0};
}

TempFolder::TempFolder() {
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    path_ = GetTempFolder() + "setup-test-" + std::to_string(stamp % 1000000007) + "-" +
            std::to_string(g_counter++);
    // A name that can't be made costs one attempt; the counter then gives another, up to 1000
    // times.
    if (MakeFolder(path_)) return;
  }
  std::fprintf(stderr, "cannot make a temporary folder\n");
  std::abort();
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::string TempFolder::Join(const std::string& relative) const { return path_ + "\\" + relative; }

std::string TempFolder::MakeSubfolder(const std::string& relative) const {
  // Makes the levels from the top down, as a folder needs its parent first: "a\b\c" makes a, then
  // a\b, then a\b\c.
  std::string::size_type start = 0;
  while (start < relative.size()) {
    std::string::size_type slash = relative.find('\\', start);
    if (slash == std::string::npos) slash = relative.size();
    MakeFolder(Join(relative.substr(0, slash)));
    start = slash + 1;
  }
  return Join(relative);
}

std::string TempFolder::Write(const std::string& relative, const std::string& content) const {
  const std::string::size_type slash = relative.rfind('\\');
  if (slash != std::string::npos) MakeSubfolder(relative.substr(0, slash));
  const std::string path = Join(relative);
  FILE* file = OpenFileStream(path, "wb");
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::abort();
  }
  std::fwrite(content.data(), 1, content.size(), file);
  std::fclose(file);
  return path;
}

std::string ReadWholeFile(const std::string& path) {
  std::string content;
  if (FILE* file = OpenFileStream(path, "rb")) {
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) content.append(block, got);
    std::fclose(file);
  }
  return content;
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const FindEntry& entry : FindEntries(folder + "\\*")) {
    if (entry.name != "." && entry.name != "..") names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void RemoveTree(const std::string& path) {
  for (const FindEntry& entry : FindEntries(path + "\\*")) {
    // Following these two would lead the recursion back into this folder or up into its parent.
    if (entry.name == "." || entry.name == "..") continue;
    const std::string child = path + "\\" + entry.name;
    if (entry.isLink) {
      // Never into a link: what it leads to is not the test's to delete.
      entry.isFolder ? RemoveFolder(child) : RemoveFile(child);
    } else if (entry.isFolder) {
      RemoveTree(child);
    } else {
      RemoveFile(child);
    }
  }
  // The entries go first because a folder must be empty to be removed.
  RemoveFolder(path);
}
