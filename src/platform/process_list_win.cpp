/*
 * Answers the process-list interface through Win32 by two separate routes: the toolhelp snapshot
 * in KERNEL32.DLL, and the id and module functions of PSAPI.DLL. Both sets are looked up by name
 * at run time, so where one is absent the methods built on it return false and the program still
 * starts. The PSAPI pointers are fetched once and shared by the methods that need them. Handles
 * opened by a method are closed before it returns.
 */
#include <windows.h>

#include <tlhelp32.h>

#include "platform/process_list.h"

namespace {

// The structure sizes the version query is asked with are those of this
// system's own headers.
static_assert(sizeof(OSVERSIONINFOEXA) == VERSION_INFO_EX_SIZE, "extended version structure");
static_assert(sizeof(OSVERSIONINFOA) == VERSION_INFO_SIZE, "plain version structure");
// The snapshot entry of the ANSI functions, as 32-bit Windows lays it out.
constexpr DWORD kProcessEntrySize = 296;
// Nine 4-byte fields and a name of 260 characters give 36 + 260 = 296. A 64-bit build stops here,
// since the heap id in the structure is then pointer-sized.
static_assert(sizeof(PROCESSENTRY32) == kProcessEntrySize, "toolhelp process entry");

using CreateSnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
using ProcessWalkFn = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32*);
using EnumProcessesFn = BOOL(WINAPI*)(DWORD*, DWORD, DWORD*);
using EnumProcessModulesFn = BOOL(WINAPI*)(HANDLE, HMODULE*, DWORD, DWORD*);
using GetModuleBaseNameFn = DWORD(WINAPI*)(HANDLE, HMODULE, char*, DWORD);

// A function looked up by name, in the type the caller knows it has.
template <class Fn>
Fn Lookup(HMODULE module, const char* name) {
  // A module that failed to load yields a null function, so callers need to test only the pointer.
  FARPROC found = module ? GetProcAddress(module, name) : nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(found));
}

// PSAPI.DLL is not there on every system the program runs on: it is loaded
// when first needed, and stays loaded for the rest of the run.
struct Psapi {
  // Each pointer can be null on its own and must be tested before the call.
  EnumProcessesFn enumProcesses = nullptr;
  EnumProcessModulesFn enumProcessModules = nullptr;
  GetModuleBaseNameFn getModuleBaseName = nullptr;
};

const Psapi& LoadPsapi() {
  // The static is filled on the first call only, so a failed load is remembered too and not tried
  // again. The module is never freed, because these pointers lead into it.
  static const Psapi psapi = [] {
    Psapi loaded;
    HMODULE module = LoadLibraryA("PSAPI.DLL");
    loaded.enumProcesses = Lookup<EnumProcessesFn>(module, "EnumProcesses");
    loaded.enumProcessModules = Lookup<EnumProcessModulesFn>(module, "EnumProcessModules");
    loaded.getModuleBaseName = Lookup<GetModuleBaseNameFn>(module, "GetModuleBaseNameA");
    return loaded;
  }();
  return psapi;
}

// A base name read into 260 characters; the terminator is ours.
bool ReadBaseName(HANDLE process, HMODULE module, std::string& name) {
  const Psapi& psapi = LoadPsapi();
  if (!psapi.getModuleBaseName) return false;
  char buffer[MAX_PATH + 1] = "";
  const DWORD length = psapi.getModuleBaseName(process, module, buffer, MAX_PATH);
  if (length == 0) return false;
  // A length of 8 puts the zero at index 8; the largest index is 260, the last of the 261 bytes.
  buffer[length < MAX_PATH ? length : MAX_PATH] = 0;
  name = buffer;
  return true;
}

class Win32ProcessList : public ProcessList {
 public:
  bool QueryOsFamily(uint32_t structSize, uint32_t& family) override {
    OSVERSIONINFOEXA info{};
    // The system tells the plain structure from the extended one by this size, so it must be set
    // before the call. The variable is the extended one, which begins with the plain one's fields
    // and has room for either.
    info.dwOSVersionInfoSize = structSize;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) return false;
#pragma GCC diagnostic pop
    family = info.dwPlatformId;
    return true;
  }

  uint32_t CurrentProcessId() override { return GetCurrentProcessId(); }

  bool TakeSnapshot(std::vector<ProcessEntry>& entries) override {
    // Looked up by name: NT 4 has no toolhelp functions at all.
    HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
    const auto createSnapshot = Lookup<CreateSnapshotFn>(kernel, "CreateToolhelp32Snapshot");
    const auto first = Lookup<ProcessWalkFn>(kernel, "Process32First");
    const auto next = Lookup<ProcessWalkFn>(kernel, "Process32Next");
    // The walk needs all three functions, so one missing is treated like having none.
    if (!createSnapshot || !first || !next) return false;
    HANDLE snapshot = createSnapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32 entry{};
    // Process32First fails unless the size is filled in beforehand.
    entry.dwSize = kProcessEntrySize;
    bool any = false;
    // The first call already delivers an entry, so the body runs before next is asked for another.
    for (BOOL more = first(snapshot, &entry); more; more = next(snapshot, &entry)) {
      any = true;
      entry.szExeFile[MAX_PATH - 1] = 0;
      entries.push_back(ProcessEntry{entry.th32ProcessID, entry.szExeFile});
    }
    CloseHandle(snapshot);
    return any;
  }

  bool OwnModuleBaseName(std::string& name) override {
    HANDLE own =
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, GetCurrentProcessId());
    if (!own) return false;
    // A null name stands for the executable the process was started from.
    const bool read = ReadBaseName(own, GetModuleHandleA(nullptr), name);
    CloseHandle(own);
    return read;
  }

  bool EnumProcessIds(size_t capacity, std::vector<uint32_t>& ids) override {
    const Psapi& psapi = LoadPsapi();
    if (!psapi.enumProcesses) return false;
    std::vector<DWORD> buffer(capacity);
    DWORD bytes = 0;
    if (!psapi.enumProcesses(buffer.data(), static_cast<DWORD>(capacity * sizeof(DWORD)), &bytes)) {
      return false;
    }
    // The system reports bytes, not ids: 40 bytes are 10 ids. It does not say when the buffer was
    // too small, so a full result may be incomplete.
    const size_t count = bytes / sizeof(DWORD);
    ids.assign(buffer.begin(),
               buffer.begin() + static_cast<ptrdiff_t>(count < capacity ? count : capacity));
    return true;
  }

  bool FirstModuleBaseName(uint32_t id, std::string& name) override {
    const Psapi& psapi = LoadPsapi();
    if (!psapi.enumProcessModules) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
    if (!process) return false;
    HMODULE module = nullptr;
    DWORD needed = 0;
    // There is room for one module handle only, which is enough because the executable comes first
    // in the list. The name is read while the process handle is still open.
    const bool read = psapi.enumProcessModules(process, &module, sizeof module, &needed) &&
                      module && ReadBaseName(process, module, name);
    CloseHandle(process);
    return read;
  }
};

}  // namespace

ProcessList& ProcessList::Default() {
  static Win32ProcessList processes;
  return processes;
}
