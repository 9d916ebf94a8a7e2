#pragma once

#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"
#include "win/actions/class_keys.h"

// The stand-in desktop installers (tools/stand_in_installers) as the tests
// use them: registered in Wine's registry where the lookups find the real
// ones, told through the environment where to write down what they receive,
// and their records read back.

// One block of a stand-in's record: its lines in order, and the first value
// of each key.
struct StandInRecord {
  std::vector<std::pair<std::string, std::string>> lines;
  std::string operator[](const std::string& key) const {
    for (const auto& line : lines) {
      if (line.first == key) return line.second;
    }
    return "(none)";
  }
  std::vector<std::string> All(const std::string& key) const {
    std::vector<std::string> values;
    for (const auto& line : lines) {
      if (line.first == key) values.push_back(line.second);
    }
    return values;
  }
};

// Every record of the file, in the order the stand-ins ended.
inline std::vector<StandInRecord> ReadStandInRecords(const std::string& path) {
  std::vector<StandInRecord> records(1);
  const std::string text = ReadWholeFile(path);
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    records.back().lines.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    if (line.compare(0, 4, "end=") == 0) records.emplace_back();
  }
  records.pop_back();
  return records;
}

// Variables of this process, and so of every program it starts and those start
// in turn, each put back as it was when the object goes.
class ScopedVariables {
 public:
  ScopedVariables() = default;
  ScopedVariables(const ScopedVariables&) = delete;
  ScopedVariables& operator=(const ScopedVariables&) = delete;
  ~ScopedVariables() {
    for (const auto& variable : saved_) {
      SetEnvironmentVariableA(variable.first.c_str(),
                              variable.second.empty() ? nullptr : variable.second.c_str());
    }
  }
  // A null value removes the variable.
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) saved_[name] = ValueOf(name);
    SetEnvironmentVariableA(name, value);
  }
  static std::string ValueOf(const char* name) {
    char value[1024] = "";
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length < sizeof value ? std::string(value, length) : std::string();
  }

 private:
  std::map<std::string, std::string> saved_;
};

// The three stand-ins copied into "Program Files\Setup Stand-ins" below a
// folder (a path with blanks, as on a real machine) and registered as the
// devices' PC software registers its installers: ".SIS" for both EPOC and the
// Nokia 9210, ".PRC" for Palm, the application path of CEAPPMGR.EXE. Whatever
// those keys held comes back when the object goes.
class RegisteredStandIns {
 public:
  static constexpr char kPalmCommand[] = "Software\\Classes\\prcFile\\shell\\open\\command";
  static constexpr char kAppPath[] =
      "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE";

  // The stand-ins as the Windows build made them (Windows paths).
  RegisteredStandIns(const TempFolder& root, const std::string& palmExe, const std::string& sisExe,
                     const std::string& ceappmgrExe) {
    const std::string programs = root.MakeSubfolder("Program Files\\Setup Stand-ins");
    palm_ = programs + "\\palm_install.exe";
    sis_ = programs + "\\sis_install.exe";
    ceappmgr_ = programs + "\\CEAPPMGR.EXE";
    ready_ = CopyFileA(palmExe.c_str(), palm_.c_str(), FALSE) &&
             CopyFileA(sisExe.c_str(), sis_.c_str(), FALSE) &&
             CopyFileA(ceappmgrExe.c_str(), ceappmgr_.c_str(), FALSE) &&
             SetClassValue(".SIS", nullptr, "EPOCInstall.File.1") &&
             SetClassValue("EPOCInstall.File.1\\shell\\open\\command", nullptr,
                           "\"" + sis_ + "\" \"%1\"") &&
             SetClassValue(".PRC", nullptr, "prcFile") &&
             SetKeyValue(HKEY_LOCAL_MACHINE, kPalmCommand, nullptr, palm_ + " %1") &&
             SetKeyValue(HKEY_LOCAL_MACHINE, kAppPath, nullptr, ceappmgr_);
  }
  RegisteredStandIns(const RegisteredStandIns&) = delete;
  RegisteredStandIns& operator=(const RegisteredStandIns&) = delete;

  bool Ready() const { return ready_; }
  const std::string& Palm() const { return palm_; }
  const std::string& Sis() const { return sis_; }
  const std::string& Ceappmgr() const { return ceappmgr_; }

 private:
  // Put aside before anything is written, brought back after.
  SavedClassKey sisKey_{".SIS"}, sisClass_{"EPOCInstall.File.1"}, prcKey_{".PRC"};
  SavedClassKey prcClass_{"Software\\Classes\\prcFile", HKEY_LOCAL_MACHINE};
  SavedClassKey appPath_{kAppPath, HKEY_LOCAL_MACHINE};
  std::string palm_, sis_, ceappmgr_;
  bool ready_ = false;
};
