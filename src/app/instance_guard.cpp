#include "app/instance_guard.h"

#include "platform/process_list.h"

namespace {
// What the own name is while nothing better is known; another process is
// never named so, so an unknown own name matches nobody.
constexpr char kUnknownName[] = "unknown";
// Room for this many ids: processes beyond them are not looked at.
constexpr size_t kProcessIdCapacity = 1024;
}  // namespace

bool IsOnlyInstance() {
  ProcessList& processes = TheProcessList();
  uint32_t family = 0;
  if (!processes.QueryOsFamily(VERSION_INFO_EX_SIZE, family) &&
      !processes.QueryOsFamily(VERSION_INFO_SIZE, family)) {
    return false;
  }
  switch (family) {
    case OS_FAMILY_WINDOWS:
      return IsOnlyInstanceByToolhelp();
    case OS_FAMILY_NT:
      return IsOnlyInstanceByProcessList();
    default:
      return false;
  }
}

bool IsOnlyInstanceByToolhelp() {
  ProcessList& processes = TheProcessList();
  std::vector<ProcessEntry> entries;
  if (!processes.TakeSnapshot(entries)) return false;
  const uint32_t ownId = processes.CurrentProcessId();
  std::string ownName = kUnknownName;
  for (const ProcessEntry& entry : entries) {
    if (entry.id == ownId) ownName = entry.exeFile;
  }
  for (const ProcessEntry& entry : entries) {
    if (entry.exeFile == ownName && entry.id != ownId) return false;
  }
  return true;
}

bool IsOnlyInstanceByProcessList() {
  ProcessList& processes = TheProcessList();
  std::string ownName = kUnknownName;
  std::string moduleName;
  if (processes.OwnModuleBaseName(moduleName)) ownName = moduleName;
  const uint32_t ownId = processes.CurrentProcessId();
  std::vector<uint32_t> ids;
  if (!processes.EnumProcessIds(kProcessIdCapacity, ids)) return false;
  if (ids.size() > kProcessIdCapacity) ids.resize(kProcessIdCapacity);
  for (uint32_t id : ids) {
    std::string name;
    if (!processes.FirstModuleBaseName(id, name)) continue;
    if (name == ownName && id != ownId) return false;
  }
  return true;
}
