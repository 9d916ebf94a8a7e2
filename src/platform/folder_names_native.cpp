#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/native_path.h"
#include "platform/text.h"

// Windows finds a name in any letter case; this file system does not, so a name
// that is not there as given is looked for among the folder's entries. Reading
// the whole folder for every new file made extracting n files into one folder
// cost n^2: instead each folder's names are read once and then kept up to date
// from the kernel's change notices (inotify), which report every entry made,
// removed or renamed, by this process or any other, before the call that made
// the change returns. A name is thus never looked up in a stale list, and no
// time stamp (whose resolution two changes can share) is trusted.

namespace {

// Folders whose names are kept; the one used least recently makes room.
constexpr size_t kMaxFolders = 64;
constexpr uint32_t kChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_ONLYDIR;

std::atomic<uint64_t> g_folderReads{0};

std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) c = FoldAscii(c);
  return folded;
}

// The names of one folder, by their folded form; a Linux folder may hold names
// that differ only in case, and the one given exactly is preferred.
class Names {
 public:
  void Add(const std::string& name) {
    std::vector<std::string>& same = byFolded_[Folded(name)];
    if (std::find(same.begin(), same.end(), name) == same.end()) same.push_back(name);
  }
  void Remove(const std::string& name) {
    const auto found = byFolded_.find(Folded(name));
    if (found == byFolded_.end()) return;
    std::vector<std::string>& same = found->second;
    same.erase(std::remove(same.begin(), same.end(), name), same.end());
    if (same.empty()) byFolded_.erase(found);
  }
  bool Find(const std::string& name, std::string& actual) const {
    const auto found = byFolded_.find(Folded(name));
    if (found == byFolded_.end()) return false;
    const std::vector<std::string>& same = found->second;
    actual = std::find(same.begin(), same.end(), name) != same.end() ? name : same.front();
    return true;
  }

 private:
  std::unordered_map<std::string, std::vector<std::string>> byFolded_;
};

// Every name of an open folder (closed here); false when it cannot be read.
bool ReadNames(int folder, Names& names) {
  DIR* dir = fdopendir(folder);
  if (!dir) {
    close(folder);
    return false;
  }
  ++g_folderReads;
  while (dirent* entry = readdir(dir)) names.Add(entry->d_name);
  closedir(dir);
  return true;
}

struct Folder {
  dev_t device = 0;
  ino_t inode = 0;
  uint64_t lastUse = 0;
  Names names;
};

class FolderNames {
 public:
  FolderNames() {
    // A child of fork shares the notices' queue with its parent: whichever reads
    // a notice takes it from the other. The child starts afresh instead.
    pthread_atfork([] { Instance().mutex_.lock(); }, [] { Instance().mutex_.unlock(); },
                   [] {
                     FolderNames& self = Instance();
                     if (self.notices_ >= 0) close(self.notices_);
                     self.notices_ = -1;
                     self.started_ = false;
                     self.byWatch_.clear();
                     self.mutex_.unlock();
                   });
  }

  static FolderNames& Instance() {
    static FolderNames instance;
    return instance;
  }

  bool Find(const std::string& folder, const struct stat& info, const std::string& name,
            std::string& actual) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!started_) Start();
    if (notices_ < 0) return FindUnkept(folder, name, actual);
    TakeNotices();
    Folder* kept = Kept(info);
    if (!kept) kept = Keep(folder);
    if (!kept) return FindUnkept(folder, name, actual);
    kept->lastUse = ++uses_;
    return kept->names.Find(name, actual);
  }

 private:
  void Start() {
    started_ = true;
    notices_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  }

  // Without notices (none to be had, or no watch left) the folder is read each
  // time, which is always right.
  static bool FindUnkept(const std::string& folder, const std::string& name, std::string& actual) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Names names;
    return fd >= 0 && ReadNames(fd, names) && names.Find(name, actual);
  }

  Folder* Kept(const struct stat& info) {
    for (auto& [watch, folder] : byWatch_) {
      if (folder.device == info.st_dev && folder.inode == info.st_ino) return &folder;
    }
    return nullptr;
  }

  Folder* Keep(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    if (fstat(fd, &info) != 0) {
      close(fd);
      return nullptr;
    }
    if (byWatch_.size() >= kMaxFolders) ForgetLeastUsed();
    // The watch goes on the folder that was opened, not on whatever the path
    // names by the time the watch is made; and it is made before the names are
    // read, so that no change falls between the two.
    char opened[48];
    std::snprintf(opened, sizeof opened, "/proc/self/fd/%d", fd);
    int watch = inotify_add_watch(notices_, opened, kChanges);
    if (watch < 0) watch = inotify_add_watch(notices_, path.c_str(), kChanges);
    if (watch < 0) {
      close(fd);
      return nullptr;
    }
    Folder& folder = byWatch_[watch];
    folder = Folder();
    folder.device = info.st_dev;
    folder.inode = info.st_ino;
    if (!ReadNames(fd, folder.names)) {
      Forget(watch);
      return nullptr;
    }
    return &folder;
  }

  void Forget(int watch) {
    inotify_rm_watch(notices_, watch);
    byWatch_.erase(watch);
  }

  void ForgetLeastUsed() {
    auto oldest = byWatch_.begin();
    for (auto it = byWatch_.begin(); it != byWatch_.end(); ++it) {
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    if (oldest != byWatch_.end()) Forget(oldest->first);
  }

  // Applies every notice that has come since the last call.
  void TakeNotices() {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t got = read(notices_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return;
      for (ssize_t at = 0; at < got;) {
        const inotify_event* notice = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + notice->len);
        Apply(*notice);
      }
    }
  }

  void Apply(const inotify_event& notice) {
    if (notice.mask & IN_Q_OVERFLOW) {
      // Notices were lost: nothing kept can be trusted.
      while (!byWatch_.empty()) Forget(byWatch_.begin()->first);
      return;
    }
    const auto found = byWatch_.find(notice.wd);
    if (found == byWatch_.end()) return;
    if (notice.mask & (IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT)) {
      byWatch_.erase(found);
      return;
    }
    if (notice.len == 0) return;
    const std::string name = notice.name;
    if (notice.mask & (IN_CREATE | IN_MOVED_TO)) found->second.names.Add(name);
    if (notice.mask & (IN_DELETE | IN_MOVED_FROM)) found->second.names.Remove(name);
  }

  std::mutex mutex_;
  bool started_ = false;
  int notices_ = -1;
  uint64_t uses_ = 0;
  std::unordered_map<int, Folder> byWatch_;
};

}  // namespace

bool FindInFolder(const std::string& folder, const struct stat& folderInfo, const std::string& name,
                  std::string& actual) {
  return FolderNames::Instance().Find(folder, folderInfo, name, actual);
}

uint64_t FolderReadCount() { return g_folderReads; }
