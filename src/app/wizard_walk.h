#pragma once

#include <functional>
#include <string>

#include "app/setup_app.h"
#include "install/install_procedures.h"
#include "platform/process.h"

class ScriptedWizardUI;

// The wizard run without windows on the distribution beside the program file:
// loaded as the loader loads it, every platform counting as having its
// installer (as with "-all"), then start-up steps 9 to 15 with whatever pages
// the wizard seam gives. For "setuptool walk" and the tests of the rules.
struct WalkResult {
  bool loaded = false;  // false: the loader failed (after its messages and start-up's)
  WizardOutcome outcome;
};
WalkResult WalkWizard(CSetupApp& app);

// The program file as a walk needs it: in the distribution's folder (a
// Windows path without its last backslash), started with "-all".
class DistributionProgram : public ProcessEnvironment {
 public:
  explicit DistributionProgram(std::string folder) : m_strFolder(std::move(folder)) {}
  bool GetProgramPath(std::string& path) override {
    path = m_strFolder + "\\setup.exe";
    return true;
  }
  std::string CommandLine() override { return m_strFolder + "\\setup.exe -all"; }
  void Exit(int exitCode) override { ProcessEnvironment::Default().Exit(exitCode); }

 private:
  std::string m_strFolder;
};

// Install procedures that install nothing: each tells which platform's
// installer would be handed which package, and succeeds unless the scripted
// user asked for the install of that option to fail.
class ScriptedInstallProcedures : public InstallProcedures {
 public:
  using Report = std::function<void(const char* platform, const std::string& packagePath)>;
  ScriptedInstallProcedures(const CSetupApp& app, ScriptedWizardUI& ui, Report report)
      : m_app(app), m_ui(ui), m_report(std::move(report)) {}

  bool InstallEpoc(const std::string& packagePath) override { return Install(0, packagePath); }
  bool InstallNokia(const std::string& packagePath) override { return Install(1, packagePath); }
  bool InstallPocketPC(const std::string& packagePath) override { return Install(2, packagePath); }
  bool InstallPalm(const std::string& packagePath) override { return Install(3, packagePath); }

 private:
  bool Install(int platform, const std::string& packagePath);

  const CSetupApp& m_app;
  ScriptedWizardUI& m_ui;
  Report m_report;
};
