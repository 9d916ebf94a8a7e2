#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/seam.h"

// The operating-system families, as the version query names them.
constexpr uint32_t OS_FAMILY_WINDOWS = 1;  // 95, 98 and Me: only the toolhelp functions
constexpr uint32_t OS_FAMILY_NT = 2;       // NT, 2000 and later: PSAPI

// The two sizes of the version structure: the extended one first, the plain
// one for systems that refuse it.
constexpr uint32_t VERSION_INFO_EX_SIZE = 156;
constexpr uint32_t VERSION_INFO_SIZE = 148;

struct ProcessEntry {
  uint32_t id = 0;
  std::string exeFile;  // the executable file field, as the snapshot gives it
};

// The running processes, as the two process interfaces of Windows list them.
// Every operation says when its machinery fails; the caller decides what a
// failure means.
class ProcessList {
 public:
  virtual ~ProcessList() = default;
  // The version query with a structure of structSize bytes; false when it fails.
  virtual bool QueryOsFamily(uint32_t structSize, uint32_t& family) = 0;
  virtual uint32_t CurrentProcessId() = 0;
  // Toolhelp, looked up by name at run time: every entry of a process
  // snapshot, in its order. False when a function is missing, no snapshot can
  // be taken or it has no first entry.
  virtual bool TakeSnapshot(std::vector<ProcessEntry>& entries) = 0;
  // PSAPI, loaded on first use: the base name of the program's own module.
  virtual bool OwnModuleBaseName(std::string& name) = 0;
  // The ids of the running processes, into room for capacity of them.
  virtual bool EnumProcessIds(size_t capacity, std::vector<uint32_t>& ids) = 0;
  // The base name of a process's first module; false when the process can't
  // be opened or its module or name can't be read.
  virtual bool FirstModuleBaseName(uint32_t id, std::string& name) = 0;
  static ProcessList& Default();
};

inline ProcessList& TheProcessList() { return Seam<ProcessList>::Get(); }
