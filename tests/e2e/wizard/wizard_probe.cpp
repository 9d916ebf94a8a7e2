#include <windows.h>

#include <cstdio>
#include <string>

#include "app/setup_app.h"
#include "install/install_procedures.h"

// setup.exe as it is, but for the install procedures: each package the install
// step hands on is written down, one line "PLATFORM path", in installs.txt
// beside the program, and counts as installed. For the robot's whole runs of
// the wizard until the desktop installers can be driven for real.

namespace {

class RecordedInstalls : public InstallProcedures {
 public:
  bool InstallEpoc(const std::string& path) override { return Record("EPOC", path); }
  bool InstallNokia(const std::string& path) override { return Record("N9210", path); }
  bool InstallPocketPC(const std::string& path) override { return Record("POCKETPC", path); }
  bool InstallPalm(const std::string& path) override { return Record("PALM", path); }

 private:
  static bool Record(const char* platform, const std::string& path) {
    char program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string record = program;
    record = record.substr(0, record.rfind('\\') + 1) + "installs.txt";
    FILE* file = std::fopen(record.c_str(), "ab");
    if (!file) return false;
    std::fprintf(file, "%s %s\n", platform, path.c_str());
    std::fclose(file);
    return true;
  }
};

RecordedInstalls g_installs;
CSetupApp theApp;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  theApp.m_pInstallProcedures = &g_installs;
  return theApp.Run();
}
