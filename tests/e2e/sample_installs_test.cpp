#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "archive/apk_directory.h"
#include "e2e/sample_copy.h"
#include "e2e/wizard_pages.h"
#include "platform/text.h"
#include "robot.h"
#include "support/temp_folder.h"
#include "win/actions/class_keys.h"
#include "win/install/stand_ins.h"

// The sample distribution's shipping setup.exe under Wine, driven page by page
// as a user drives it, on a machine where the four desktop installers are the
// stand-ins, registered where the real ones would be: for each platform a
// custom installation from the splash to the registration page, and a road of
// Back from behind every kind of menu.

namespace {

using e2e::Page;

constexpr DWORD kWait = e2e::kPageWait;
constexpr char kRegistration[] = "http://www.tessera-software.example/register/pocket3";
constexpr char kTitle[] = "Tessera Pocket Suite Setup";
constexpr char kSharedText[] =
    "These options come in the same package as software you chose, and are installed with it:";

// Menu 0 of every script: the custom installation is its third option, Exit
// Setup its last; in menu 1 Notes, Agenda and Contacts (one package) are the
// first three, Tiles (plain files, no archive) the last.
constexpr size_t kCustom = 2, kExit = 6;
const std::vector<size_t> kChosenPrograms = {0, 1, 2, 7};

// A machine of the stand-ins, with a temporary folder whose path has blanks,
// and a web browser of its own for the registration page; the sample copied
// with the shipping setup.exe at its top.
class SampleMachine {
 public:
  SampleMachine()
      : standIns_(machine_, robot::FromUnixPath(PALM_STAND_IN), robot::FromUnixPath(SIS_STAND_IN),
                  robot::FromUnixPath(CEAPPMGR_STAND_IN)) {
    temp_ = machine_.MakeSubfolder("Local Settings\\Temp");
    installs_ = machine_.Join("installs.txt");
    browser_ = machine_.Join("browser.exe");
    ready_ = standIns_.Ready() && distribution_.Ready() &&
             CopyFileA(robot::FromUnixPath(STAND_IN_EXE).c_str(), browser_.c_str(), FALSE) &&
             SetClassValue("http", "URL Protocol", "") &&
             SetClassValue("http\\shell\\open\\command", nullptr, "\"" + browser_ + "\" \"%1\"");
    variables_.Set("TMP", temp_.c_str());
    variables_.Set("SETUP_STAND_IN_RECORD", installs_.c_str());
    variables_.Set("SETUP_STAND_IN_MODE", nullptr);
    variables_.Set("SETUP_STAND_IN_ROLE", nullptr);
    variables_.Set("SETUP_STAND_IN_CAPTION", nullptr);
    variables_.Set("SETUP_STAND_IN_TIMEOUT", "20000");
  }
  bool Ready() const { return ready_; }
  const SampleDistribution& Distribution() const { return distribution_; }
  const RegisteredStandIns& StandIns() const { return standIns_; }
  const std::string& Temp() const { return temp_; }
  std::vector<StandInRecord> Installs() const { return ReadStandInRecords(installs_); }
  std::string BrowserRecord() const { return e2e::TextWhenWritten(browser_ + ".record"); }

 private:
  TempFolder machine_;
  SavedClassKey http_{"http"};
  RegisteredStandIns standIns_;
  SampleDistribution distribution_{SETUP_PRODUCT_EXE};
  ScopedVariables variables_;
  std::string temp_, installs_, browser_;
  bool ready_ = false;
};

// The platform, the agreement and the language, up to the first menu.
Page ToTheFirstMenu(e2e::WizardRun& run, size_t platform, size_t language,
                    const std::string& shots) {
  Page platforms = run.Next();
  EXPECT_NE(platforms.Window(), nullptr) << "no platform page";
  if (!platforms.Window()) return platforms;
  platforms.Save(shots, 1, "platform");
  // Every installer was found in the registry.
  EXPECT_EQ(platforms.Items(), (std::vector<std::string>{"Psion (EPOC)", "Nokia 9210 Communicator",
                                                         "Pocket PC", "Palm OS handheld"}));
  if (platform != 0) platforms.Toggle(platform);
  platforms.Next();

  Page agreement = run.Next();
  EXPECT_NE(agreement.Window(), nullptr) << "no agreement";
  if (!agreement.Window()) return agreement;
  EXPECT_FALSE(agreement.Shows(IDOK)) << "Next before the agreement is accepted";
  agreement.Click(IDC_ACCEPT);
  agreement.Save(shots, 2, "agreement");
  agreement.Next();

  Page languages = run.Next();
  EXPECT_NE(languages.Window(), nullptr) << "no language page";
  if (!languages.Window()) return languages;
  EXPECT_EQ(languages.Items().size(), 2u);
  if (language != 0) languages.Toggle(language);
  languages.Save(shots, 3, "language");
  languages.Next();

  Page first = run.Next();
  if (first.Window()) {
    EXPECT_EQ(first.Title(), kTitle);
    EXPECT_EQ(first.Items().size(), 7u);
    EXPECT_FALSE(first.Shows(IDC_BACK));
  }
  return first;
}

// What one platform's installer is handed, for the packages Notes (a stored
// archive), Agenda (a compressed one) and Tiles (plain files), in that order:
// the files inside the archive, or beside the scripts for the plain package.
struct PlatformRoad {
  const char* name;
  size_t platform;  // item of the platform page
  size_t language;  // item of the language page: 0 English, 1 French
  const char* folder;
  const char* device;
  std::vector<std::string> notes, agenda, tiles;
};

const PlatformRoad kRoads[] = {
    {"EPOC", 0, 0, "english", "EPOC", {"notes.sis"}, {"agenda.sis"}, {"tiles.sis"}},
    {"N9210",
     1,
     1,
     "francais",
     "N9210",
     {"n9210\\notes.sis"},
     {"n9210\\agenda.sis"},
     {"tiles.sis"}},
    {"POCKETPC", 2, 0, "english", "POCKETPC", {"notes.ini"}, {"agenda.ini"}, {"tiles.ini"}},
    {"PALM",
     3,
     0,
     "english",
     "PALM",
     {"palm\\TesseraNotes.prc"},
     {"palm\\AgendaHolidays.pdb", "palm\\TesseraAgenda.prc", "palm\\TesseraContacts.prc"},
     {"tiles\\TesseraTiles.prc", "tiles\\TilesScores.pdb"}},
};

void PrintTo(const PlatformRoad& road, std::ostream* out) { *out << road.name; }

// "path|size" of each file, sorted, as a stand-in records what it received:
// an archive's entries unpacked under temp\package, with the sizes the
// archive gives them, or plain files with their sizes on the distribution.
std::vector<std::string> Expected(const std::string& deviceFolder, const std::string& temp,
                                  const std::string& package, const std::vector<std::string>& files,
                                  bool archive) {
  std::vector<std::string> expected;
  ApkDirectory directory;
  std::string message;
  if (archive) {
    EXPECT_EQ(ReadApkDirectory(deviceFolder + "\\" + package + ".APK", directory, message), 0)
        << message;
  }
  for (const std::string& file : files) {
    long size = -1;
    if (archive) {
      for (const ApkEntry& entry : directory.entries) {
        if (entry.name == file) size = entry.dataSize;
      }
      expected.push_back(temp + "\\" + package + "\\" + file + "|" + std::to_string(size));
    } else {
      WIN32_FILE_ATTRIBUTE_DATA data;
      if (GetFileAttributesExA((deviceFolder + "\\" + file).c_str(), GetFileExInfoStandard, &data))
        size = static_cast<long>(data.nFileSizeLow);
      expected.push_back(deviceFolder + "\\" + file + "|" + std::to_string(size));
    }
    EXPECT_GT(size, 0) << file << " is not in the sample";
  }
  std::sort(expected.begin(), expected.end());
  return expected;
}

std::vector<std::string> Sorted(std::vector<std::string> values) {
  std::sort(values.begin(), values.end());
  return values;
}

class PlatformRun : public ::testing::TestWithParam<PlatformRoad> {};

TEST_P(PlatformRun, CustomInstallationFromTheSplashToTheRegistration) {
  const PlatformRoad& road = GetParam();
  const std::string shots = std::string("sample_") + road.name;
  SampleMachine machine;
  ASSERT_TRUE(machine.Ready());
  robot::Robot bot;
  ASSERT_NE(bot.Start(machine.Distribution().Program(), "", machine.Distribution().Folder()), 0u);
  e2e::WizardRun run(bot);

  Page first = ToTheFirstMenu(run, road.platform, road.language, shots);
  ASSERT_NE(first.Window(), nullptr);
  first.Toggle(kCustom);
  first.Save(shots, 4, "first_menu");
  first.Next();

  // Nothing is ticked yet, so Next waits; the summary then lists the labels,
  // and Contacts again among those that come with a package already chosen.
  Page programs = run.Next();
  ASSERT_NE(programs.Window(), nullptr);
  const std::vector<std::string> labels = programs.Items();
  ASSERT_EQ(labels.size(), 8u);
  EXPECT_TRUE(programs.Shows(IDC_BACK));
  EXPECT_FALSE(programs.Shows(IDOK));
  for (size_t i : kChosenPrograms) programs.Toggle(i);
  programs.Save(shots, 5, "programs");
  programs.Next();

  Page summary = run.Next();
  ASSERT_NE(summary.Window(), nullptr);
  summary.Save(shots, 6, "summary");
  EXPECT_EQ(robot::TextOf(summary.Control(IDC_FIRST_ITEM)),
            labels[0] + "\r\n" + labels[1] + "\r\n" + labels[2] + "\r\n" + labels[7] + "\r\n" +
                kSharedText + "\r\n\r\n" + labels[2]);
  summary.Next();

  // Installed: back at the first menu, which has no Back.
  Page again = run.Next();
  ASSERT_NE(again.Window(), nullptr);
  EXPECT_EQ(again.Items().size(), 7u);
  EXPECT_FALSE(again.Shows(IDC_BACK));
  again.Toggle(kExit);
  again.Next();

  Page registration = run.Next();
  ASSERT_NE(registration.Window(), nullptr);
  registration.Save(shots, 7, "registration");
  EXPECT_EQ(registration.Items(),
            std::vector<std::string>{"Open the registration page when Setup closes"});
  EXPECT_EQ(registration.States(), std::vector<int>{BST_CHECKED});
  registration.Next();
  DWORD exitCode = 1;
  ASSERT_TRUE(bot.WaitForExit(kWait, &exitCode));
  EXPECT_EQ(exitCode, 0u);
  EXPECT_NE(machine.BrowserRecord().find(std::string("parameters=\"") + kRegistration + "\""),
            std::string::npos);

  // Agenda and Contacts share one package, installed once.
  const std::string deviceFolder =
      machine.Distribution().Folder() + "\\" + road.folder + "\\" + road.device;
  const std::string& temp = machine.Temp();
  const std::vector<StandInRecord> installs = machine.Installs();
  ASSERT_EQ(installs.size(), 3u) << "one installer run a package";
  const std::vector<std::string> expected[] = {
      Expected(deviceFolder, temp, "notes", road.notes, true),
      Expected(deviceFolder, temp, "agenda", road.agenda, true),
      Expected(deviceFolder, temp, "tiles", road.tiles, false)};
  const std::string program = road.platform == 3   ? machine.StandIns().Palm()
                              : road.platform == 2 ? machine.StandIns().Ceappmgr()
                                                   : machine.StandIns().Sis();
  for (size_t n = 0; n < installs.size(); ++n) {
    const StandInRecord& record = installs[n];
    SCOPED_TRACE("install " + std::to_string(n));
    EXPECT_TRUE(EqualsNoCase(record["program"].c_str(), program.c_str())) << record["program"];
    EXPECT_EQ(Sorted(record.All("file")), expected[n]);
    EXPECT_EQ(record.All("missing"), std::vector<std::string>{});
    EXPECT_EQ(record["end"], "0");
    const std::string path = expected[n].front().substr(0, expected[n].front().find('|'));
    const std::string name = path.substr(path.rfind('\\') + 1);
    switch (road.platform) {
      case 0:  // the EPOC installer's main window, closed by the watcher
        EXPECT_EQ(record["role"], "epoc");
        EXPECT_EQ(record["main"], "closed");
        EXPECT_EQ(record["parameters"], path);
        break;
      case 1:  // the Nokia installer's three dialogs, answered in turn
        EXPECT_EQ(record["role"], "nokia");
        EXPECT_EQ(record.All("answer"),
                  (std::vector<std::string>{"Installation Security Warning|OK",
                                            "About to install add-on|OK",
                                            "Installation of " + name + "|Cancel"}));
        EXPECT_EQ(record["parameters"], path);
        break;
      case 2:  // the application manager's ".ini", quoted where its path has a blank
        EXPECT_EQ(record["parameters"],
                  path.find(' ') == std::string::npos ? path : "\"" + path + "\"");
        break;
      default:
        break;
    }
  }
  // Every archive was unpacked into a folder of its own under %TMP%, removed
  // once its installer had ended.
  EXPECT_EQ(FolderNames(temp), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(SampleDistribution, PlatformRun, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<PlatformRoad>& info) {
                           return std::string(info.param.name);
                         });

// Back from the summary of each automatic menu (a radio menu that took its
// second option, a check menu that took them all), from the custom check menu,
// from a long radio list, and a menu's own way back: each time the first menu,
// which has no Back. Nothing is installed on the way, and the wizard ends
// by Cancel without opening the registration page.
TEST(SampleDistribution, BackFromBehindEveryKindOfMenuLeadsToTheFirstAndInstallsNothing) {
  SampleMachine machine;
  ASSERT_TRUE(machine.Ready());
  robot::Robot bot;
  ASSERT_NE(bot.Start(machine.Distribution().Program(), "", machine.Distribution().Folder()), 0u);
  e2e::WizardRun run(bot);
  const std::string shots = "sample_back";

  Page first = ToTheFirstMenu(run, 3, 0, shots);
  ASSERT_NE(first.Window(), nullptr);
  const std::vector<std::string> menu = first.Items();
  auto expectFirstMenu = [&](const Page& page, const char* after) {
    ASSERT_NE(page.Window(), nullptr) << after;
    EXPECT_EQ(page.Items(), menu) << after;
    EXPECT_FALSE(page.Shows(IDC_BACK)) << after;
  };
  first.Next();  // its first option: the typical installation

  Page typical = run.Next();
  ASSERT_NE(typical.Window(), nullptr);
  typical.Save(shots, 4, "typical_summary");
  EXPECT_EQ(robot::TextOf(typical.Control(IDC_FIRST_ITEM)),
            "Typical installation: Notes, Agenda, Contacts and Sheets");
  typical.Back();

  Page second = run.Next();
  expectFirstMenu(second, "the typical summary");
  second.Toggle(1);  // the complete installation
  second.Next();

  Page complete = run.Next();
  ASSERT_NE(complete.Window(), nullptr);
  complete.Save(shots, 5, "complete_summary");
  const std::string body = robot::TextOf(complete.Control(IDC_FIRST_ITEM));
  EXPECT_EQ(body.rfind("Tessera Notes: notes and outlines\r\n", 0), 0u) << body;
  EXPECT_NE(body.find("Tessera Tiles: six tile puzzles\r\n" + std::string(kSharedText) +
                      "\r\n\r\nTessera Contacts: address book"),
            std::string::npos)
      << body;
  complete.Back();

  Page third = run.Next();
  expectFirstMenu(third, "the complete summary");
  third.Toggle(kCustom);
  third.Next();

  Page programs = run.Next();
  ASSERT_NE(programs.Window(), nullptr);
  programs.Toggle(0);
  programs.Back();

  Page fourth = run.Next();
  expectFirstMenu(fourth, "the custom menu");
  fourth.Toggle(4);  // the dictionaries, a long radio list
  fourth.Next();

  Page dictionaries = run.Next();
  ASSERT_NE(dictionaries.Window(), nullptr);
  ASSERT_NE(dictionaries.Control(IDC_RADIO_LIST), nullptr);
  dictionaries.Save(shots, 6, "dictionaries");
  dictionaries.Back();

  Page fifth = run.Next();
  expectFirstMenu(fifth, "the dictionaries");
  fifth.Toggle(5);  // the guide, the web site and the desktop programs
  fifth.Next();

  Page more = run.Next();
  ASSERT_NE(more.Window(), nullptr);
  EXPECT_EQ(more.Items().size(), 6u);
  more.Toggle(4);  // its own way back, a menu option
  more.Next();

  Page last = run.Next();
  expectFirstMenu(last, "the menu's way back");
  last.Click(IDCANCEL);
  HWND question = run.MessageBox();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(robot::MessageBoxText(question),
            "Do you really want to cancel the installation of Tessera Pocket Suite?");
  robot::PostCommand(question, IDYES);

  // Cancel on a menu finishes the wizard: the registration page still comes,
  // and its own Cancel leaves at once.
  Page registration = run.Next();
  ASSERT_NE(registration.Window(), nullptr);
  registration.Click(IDCANCEL);
  DWORD exitCode = 1;
  ASSERT_TRUE(bot.WaitForExit(kWait, &exitCode));
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(machine.Installs().size(), 0u);
  EXPECT_EQ(FolderNames(machine.Temp()), std::vector<std::string>{});
}

}  // namespace
