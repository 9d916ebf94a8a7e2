// replay_<name> FOLDER...: every file of the folders, in name order, fed to the
// fuzz target it is linked with, in the 32-bit Windows build, where libFuzzer
// does not exist and where size and offset arithmetic overflows that a 64-bit
// build never shows. Exit status 0 when every input came back; a crash ends the
// run with the input's name and exit status 3, as a failed assertion does.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

const char* g_current = "(none)";

// Without it Wine's debugger would take the crash and, on a display, wait for
// someone to close its window.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
  std::fprintf(stderr, "replay: exception 0x%08lX at %p on input %s\n",
               exception->ExceptionRecord->ExceptionCode,
               exception->ExceptionRecord->ExceptionAddress, g_current);
  std::fflush(stderr);
  ExitProcess(3);
  return EXCEPTION_EXECUTE_HANDLER;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  bytes.clear();
  uint8_t block[65536];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
    bytes.insert(bytes.end(), block, block + got);
  }
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

std::vector<std::string> FilesOf(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: replay FOLDER...\n");
    return 2;
  }
  SetUnhandledExceptionFilter(ReportCrash);
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);

  size_t inputs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string folder = argv[i];
    const std::vector<std::string> names = FilesOf(folder);
    if (names.empty()) {
      // A replay that reads nothing must not pass for one that found nothing wrong.
      std::fprintf(stderr, "replay: no inputs in %s\n", folder.c_str());
      return 1;
    }
    for (const std::string& name : names) {
      const std::string path = folder + "\\" + name;
      std::vector<uint8_t> bytes;
      if (!ReadFile(path, bytes)) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return 1;
      }
      g_current = path.c_str();
      std::fprintf(stderr, "%s (%u bytes)\n", name.c_str(), static_cast<unsigned>(bytes.size()));
      std::fflush(stderr);
      // libFuzzer hands even an empty input a pointer that may be read.
      const uint8_t none = 0;
      LLVMFuzzerTestOneInput(bytes.empty() ? &none : bytes.data(), bytes.size());
      ++inputs;
    }
  }
  g_current = "(none)";
  std::fprintf(stderr, "replay: %u inputs, none failed\n", static_cast<unsigned>(inputs));
  return 0;
}
