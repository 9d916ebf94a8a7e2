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

// How the interactive part of a run (start-up steps 9 to 15) ended.
enum class WizardEnd {
  kBeforeMenus,  // before the menus: a choice or the agreement left, no platform, a script unread
  kFinished,     // the navigator finished (the registration offer followed)
  kAborted,      // the install summary was cancelled
};

struct WizardOutcome {
  WizardEnd end = WizardEnd::kBeforeMenus;
  bool registration = false;  // the registration page was shown and left with Next or Finish
};

// How the wizard loop ended.
enum class LoopEnd { kFinished, kAborted, kRestart };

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

  // Start-up steps 9 to 15, once the scripts are loaded: the platform, the
  // general agreement, the menu folder, the chosen script read in full, and the
  // wizard loop, again from the menu folder when Back leads past the first menu.
  WizardOutcome RunWizard();

  // The navigator. One step: the current menu's page (or none for an automatic
  // menu) and what the choice does; 0 finished, -1 restart, 1 go on.
  int RunMenuStep();
  // Steps until the navigator finishes, the summary is cancelled or Back leads
  // past the first menu; runs the summary and the install step on the way.
  LoopEnd RunWizardLoop();

  // The packages about to be installed; 0 when cancelled (no registration
  // offer follows), 1 to go on.
  int ConfirmInstall();
  // Installs the chosen packages and brings the user back to a menu.
  void RunInstallStep();
  // Whether at least one chosen package was installed.
  bool InstallSelectedOptions();
  // 1 when accepted or there is nothing to accept, 0 when declined. file: a
  // full path, or empty for the language's general agreement.
  int ShowAgreement(const std::string& file);
  // The last page of a wizard that finished: 1 when it was shown and left
  // with Next or Finish.
  int OfferRegistration();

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

 private:
  // The menu of that index in the chosen script; null for any other number.
  Menu* MenuAt(int32_t index) const;
  bool IsAutomaticMenu(int32_t index) const;
  // The history: every entry after the current position removed; then v
  // appended as the new current entry; one entry back.
  void TruncateHistory();
  void PushHistory(int32_t v);
  void StepBack();
  // The navigator's fault message; the step then finishes the wizard.
  int InstructionInvalid();
  // Language text n as a page takes it: absent when the pack has none.
  Text LanguageText(int n) const;
  void PrepareNavigator();
  int ChoosePlatform(int& platform);
  bool ChooseScript(int& index);
  void ActOnOption(const MenuOption& option, bool firstInstall);
  void RunProgramOption(const MenuOption& option);
  // The platform's install procedure for the package; false when it failed.
  bool InstallPackage(int32_t deviceCode, const std::string& packagePath);

  // The automatic radio menus acted on since the last page: reaching one of
  // them again means the script leads round in a circle with no page to stop it.
  std::vector<int32_t> m_automaticSincePage;
};
