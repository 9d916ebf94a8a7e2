#include "app/check_report.h"

#include <memory>

#include "app/setup_app.h"
#include "platform/binary_file.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/progress.h"

// report.txt, as the people who make a distribution read it: for every menu of
// every script (in the loader's order, menus from 0 in each script)
//
//   Checking menu C:\cd\english\PALM.mnu:1...
//   Directory C:\cd\english\PALM not found.
//   File C:\cd\english\PALM\readme.htm not found.
//   Neither files chess\*.* nor chess.apk in C:\cd\english\PALM not found.
//
// or "All OK." in place of the lines of what is missing. Every line ends in
// "\r\n"; there is no header and no closing line.

namespace {

// The screen and the message queue are looked after at most twice a second,
// so that a large distribution is not checked at the speed of painting.
constexpr uint32_t kUpdateInterval = 500;

void WriteText(BinaryFile& file, const std::string& text) { file.Write(text.data(), text.size()); }

bool IsAddress(const std::string& name) {
  return name.compare(0, 7, "http://") == 0 || name.compare(0, 9, "mailto://") == 0;
}

// The options the parser stored; a menu number no MENU block introduced has
// none.
int32_t StoredOptions(const Menu& menu) {
  if (!menu.options || menu.optionCount <= 0) return 0;
  const size_t stored = menu.options->size();
  return static_cast<size_t>(menu.optionCount) < stored ? menu.optionCount
                                                        : static_cast<int32_t>(stored);
}

CheckFinding Finding(int32_t kind, const std::string& path) {
  CheckFinding finding;
  finding.kind = kind;
  finding.path = path;
  return finding;
}

}  // namespace

void CheckPathExists(int32_t& ok, BinaryFile& file, const std::string& base,
                     const std::string& name, bool isDirectory) {
  if (IsAddress(name)) return;
  const std::string path = base + "\\" + name;
  if (!FindEntries(path).empty()) return;
  WriteText(file, std::string(isDirectory ? "Directory " : "File ") + path + " not found.\r\n");
  ok = 0;
}

int32_t CSetupApp::WriteCheckReport(BinaryFile& file, CheckOutcome* outcome) {
  int32_t ok = 1;
  uint8_t running = 1;  // the window's Cancel clears it
  uint32_t lastUpdate = 0;
  bool updatedOnce = false;
  std::unique_ptr<ProgressWindow> progress = CreateProgressWindow(&running, false, "");

  for (const std::unique_ptr<MenuScript>& script : m_scripts) {
    if (!script) continue;
    CheckedScript* checkedScript = nullptr;
    if (outcome) {
      outcome->scripts.emplace_back();
      checkedScript = &outcome->scripts.back();
    }
    for (size_t m = 0; m < script->menus.size(); ++m) {
      const Menu& menu = script->menus[m];
      const std::string scriptFolder = menu.scriptFolder.value_or("");
      const std::string packageFolder = menu.packageFolder.value_or("");
      const std::string deviceName = menu.deviceName.value_or("");
      const std::string base = scriptFolder + "\\" + packageFolder;
      CheckedMenu* checkedMenu = nullptr;
      if (checkedScript) {
        checkedScript->scriptFolder = scriptFolder;
        checkedScript->deviceName = deviceName;
        checkedScript->menus.emplace_back();
        checkedMenu = &checkedScript->menus.back();
        checkedMenu->number = static_cast<int32_t>(m);
      }

      const std::string heading =
          "Checking menu " + scriptFolder + "\\" + deviceName + ".mnu:" + std::to_string(m) + "...";
      WriteText(file, heading + "\r\n");
      const int64_t lengthAfterHeading = file.GetLength();
      const int32_t optionCount = StoredOptions(menu);
      if (progress) progress->SetText(heading, 0, menu.optionCount);

      int32_t dirOk = 1;
      CheckPathExists(dirOk, file, scriptFolder, packageFolder, true);
      if (!dirOk) {
        ok = 0;
        if (checkedMenu) checkedMenu->findings.push_back(Finding(FINDING_DIRECTORY, base));
        continue;  // nothing below a missing folder can be there
      }

      for (int32_t i = 0; i < optionCount; ++i) {
        const uint32_t now = TickCount();
        if (!updatedOnce || now - lastUpdate >= kUpdateInterval) {
          if (progress) {
            progress->SetPos(i);
            progress->PumpMessages();
          }
          lastUpdate = now;
          updatedOnce = true;
          if (!running) {
            // Cancelled: the report ends with what it holds.
            if (outcome) outcome->cancelled = true;
            return ok;
          }
        }
        const MenuOption& option = (*menu.options)[static_cast<size_t>(i)];
        const std::string name = option.file.value_or("");
        int32_t found = 1;
        if (option.kind == OPTION_HTML || option.kind == OPTION_EXE) {
          CheckPathExists(found, file, base, name, false);
          if (!found && checkedMenu) {
            checkedMenu->findings.push_back(Finding(FINDING_FILE, base + "\\" + name));
          }
        } else if (const char* pattern = CPackageInstaller::PackagePattern(option.kind)) {
          switch (option.kind) {
            case DEVICE_EPOC:
              m_installer.CheckPackageEpoc(found, file, base, name);
              break;
            case DEVICE_N9210:
              m_installer.CheckPackageNokia(found, file, base, name);
              break;
            case DEVICE_POCKETPC:
              m_installer.CheckPackagePocketPC(found, file, base, name);
              break;
            default:
              m_installer.CheckPackagePalm(found, file, base, name);
              break;
          }
          if (!found && checkedMenu) {
            const std::string full = base + "\\" + name;
            CheckFinding finding = Finding(FINDING_PACKAGE, full);
            finding.tried = {full + ".APK", full + pattern};
            checkedMenu->findings.push_back(finding);
          }
        }
        if (!found) ok = 0;
      }
      if (file.GetLength() == lengthAfterHeading) WriteText(file, "All OK.\r\n");
    }
  }
  return ok;
}

int32_t CSetupApp::RunCheckReport(CheckOutcome* outcome) {
  BinaryFile file;
  if (!file.Create("report.txt")) {
    AfxMessageBox("Error.\nCannot create report.txt.", BOX_OK);
    return CHECK_NO_REPORT;
  }
  const int32_t result = WriteCheckReport(file, outcome);
  const bool written = !file.WriteFailed();
  if (!file.Close() || !written) {
    AfxMessageBox("Error.\nCannot write report.txt.", BOX_OK);
    return CHECK_NO_REPORT;
  }
  return result;
}
