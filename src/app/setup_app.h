#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "install/install_procedures.h"
#include "install/package_installer.h"
#include "menu/menu_script.h"
#include "platform/application.h"
#include "platform/geometry.h"
#include "platform/screen.h"
#include "platform/version.h"
#include "resources/resource_config.h"

class BinaryFile;
struct CheckOutcome;

constexpr int WIZARD_WIDTH = 600;
constexpr int WIZARD_HEIGHT = 420;

// The application object: owns everything that outlives a single page, and
// performs the whole run in InitInstance.
class CSetupApp : public CWinApp {
 public:
  CSetupApp();
  ~CSetupApp() override;

  // The whole run, from the single-instance test to the registration offer;
  // always false, so that the run ends with ExitInstance.
  bool InitInstance() override;
  // Frees the scripts still held; the process exit code.
  int ExitInstance() override;

  // Sets the "-all" and "-check" flags: each is found anywhere in the whole
  // command line, letter case as written.
  void ReadCommandLine(const std::string& commandLine);

  // Keeps the scripts of one platform (0..3) and gives its device code; any
  // other number is a fault of the program: message, then exit code -1.
  void SelectPlatform(int platform, int32_t& deviceCode);

  // Keeps only the script at index and reads it again in full, with progress;
  // the reader's result (0 on success).
  int32_t KeepChosenScript(int index);

  // 600 x 420, centred on a screen of the given size (may lie partly off it).
  static Rect ComputeWizardRect(ScreenSize screen);

  // The distribution check of "-check" (check_report.cpp). Walks every menu of
  // every script and writes what is missing into the report file, with a
  // progress window whose Cancel stops it; 1 when nothing was missing, else 0.
  // An outcome, when given, gets the findings as well.
  int32_t WriteCheckReport(BinaryFile& file, CheckOutcome* outcome = nullptr);
  // "report.txt" in the current folder created (or emptied), the check written
  // into it, the file closed: WriteCheckReport's result, or CHECK_NO_REPORT
  // after a message when the file could not be created or written.
  int32_t RunCheckReport(CheckOutcome* outcome = nullptr);

  CPackageInstaller m_installer;
  // Where the install step hands each package: m_installer, unless a test or a
  // tool has put a stand-in here.
  InstallProcedures* m_pInstallProcedures = nullptr;
  // Every path of the run starts here (with a trailing backslash): the
  // configuration reads it at each use.
  std::string m_strExeFolder;
  ResourceConfig m_config{m_strExeFolder};
  Rect m_rcWizard;
  std::vector<std::unique_ptr<MenuScript>> m_scripts;
  MenuScript* m_pScript = nullptr;
  uint8_t m_bProgramLaunched = 0;
  uint8_t m_bCheckMode = 0;
  int32_t m_bInstallPending = 0;
  int32_t m_bStayInMenus = 0;
  std::string m_strDeviceFolder;
  std::string m_strTitle;
  int32_t m_nCurMenu = 0;
  int32_t m_nMenuCount = 0;
  int32_t m_nPrevMenu = 0;
  std::vector<int32_t> m_history;
  int32_t m_nHistoryPos = 0;
};
