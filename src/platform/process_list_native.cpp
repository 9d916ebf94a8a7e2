/*
 * Answers the process-list interface from the /proc folder. Its numeric folder names give the ids,
 * from which both the snapshot and the plain id listing start; the snapshot then reads each
 * process's comm file, while base names come from the target of an exe link. No result is kept
 * between calls, so two calls can see different processes.
 */
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/process_list.h"

namespace {

// Linux lists its processes under /proc; it answers as the NT family would,
// and what toolhelp calls the executable file is the kernel's short name.
bool ReadLink(const std::string& path, std::string& target) {
  char buffer[4096];
  const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
  // readlink adds no terminator and cuts a long target silently, so a completely filled buffer
  // counts as failure: 4095 bytes pass, 4096 do not.
  if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return false;
  target.assign(buffer, static_cast<size_t>(length));
  return true;
}

bool BaseNameOfExe(const std::string& procFolder, std::string& name) {
  std::string target;
  if (!ReadLink(procFolder + "/exe", target)) return false;
  const std::string::size_type slash = target.rfind('/');
  name = slash == std::string::npos ? target : target.substr(slash + 1);
  return !name.empty();
}

std::vector<uint32_t> ProcessIds() {
  std::vector<uint32_t> ids;
  DIR* proc = opendir("/proc");
  if (!proc) return ids;
  while (const dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(entry->d_name, &end, 10);
    // The whole name must be a number: "123" passes, while "self" leaves end at its start and is
    // skipped.
    if (end != entry->d_name && *end == 0) ids.push_back(static_cast<uint32_t>(id));
  }
  closedir(proc);
  return ids;
}

class LinuxProcessList : public ProcessList {
 public:
  bool QueryOsFamily(uint32_t, uint32_t& family) override {
    family = OS_FAMILY_NT;
    return true;
  }
  uint32_t CurrentProcessId() override { return static_cast<uint32_t>(getpid()); }

  bool TakeSnapshot(std::vector<ProcessEntry>& entries) override {
    for (uint32_t id : ProcessIds()) {
      FILE* comm = std::fopen(("/proc/" + std::to_string(id) + "/comm").c_str(), "r");
      // A process may end between the listing and this open; it is left out and the walk goes on.
      if (!comm) continue;
      char name[64] = "";
      if (std::fgets(name, sizeof name, comm)) {
        std::string exeFile = name;
        while (!exeFile.empty() && exeFile.back() == '\n') exeFile.pop_back();
        entries.push_back(ProcessEntry{id, exeFile});
      }
      std::fclose(comm);
    }
    return !entries.empty();
  }

  bool OwnModuleBaseName(std::string& name) override { return BaseNameOfExe("/proc/self", name); }

  bool EnumProcessIds(size_t capacity, std::vector<uint32_t>& ids) override {
    ids = ProcessIds();
    // A short capacity is no failure: with 300 processes and room for 256, the first 256 in
    // readdir order are returned.
    if (ids.size() > capacity) ids.resize(capacity);
    return !ids.empty();
  }

  // Another user's process can't be read, as on Windows.
  bool FirstModuleBaseName(uint32_t id, std::string& name) override {
    return BaseNameOfExe("/proc/" + std::to_string(id), name);
  }
};

}  // namespace

ProcessList& ProcessList::Default() {
  static LinuxProcessList processes;
  return processes;
}
