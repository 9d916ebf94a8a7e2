// A desktop program of the sample distribution. A real CD's program options
// start the product's own PC software; the sample ships this one under each of
// their names, and it says which it stands for, what it was started with and
// from where, so that a run shows the whole road of a program option. Plain
// buffers and no C++ library: it ships sixteen times on the CD.
#include <windows.h>

namespace {

struct Program {
  const char* file;  // the name it is shipped under, without ".exe"
  const char* title;
  const char* purpose;
};

const Program kPrograms[] = {
    {"tsync", "Tessera Desktop Sync 3.0",
     "This program keeps the notes, agenda and contacts of your handheld in step with your PC."},
    {"tbackup", "Tessera Backup 3.0",
     "This program copies the data of your handheld to your PC and back."},
};

// The program file's name without folder and extension.
void BaseName(const char* path, char* base, int size) {
  const char* name = path;
  for (const char* p = path; *p; ++p) {
    if (*p == '\\' || *p == '/') name = p + 1;
  }
  lstrcpynA(base, name, size);
  char* dot = nullptr;
  for (char* p = base; *p; ++p) {
    if (*p == '.') dot = p;
  }
  if (dot) *dot = '\0';
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  char folder[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof folder, folder);
  char base[MAX_PATH] = "";
  BaseName(path, base, sizeof base);
  const Program* program = nullptr;
  for (const Program& candidate : kPrograms) {
    if (lstrcmpiA(base, candidate.file) == 0) program = &candidate;
  }
  const char* title = program ? program->title : "Tessera desktop program";
  char text[2048] = "";
  wsprintfA(text,
            "%s\n\n%s%sIt is the sample distribution's stand-in for the product's PC software: "
            "a real CD would start that here.\n\nStarted in: %.260s\nArguments: %.400s",
            title, program ? program->purpose : "", program ? "\n\n" : "", folder,
            arguments && *arguments ? arguments : "(none)");
  MessageBoxA(nullptr, text, title, MB_OK | MB_ICONINFORMATION);
  return 0;
}
