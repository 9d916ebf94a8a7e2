/*
 * Tests the application object, the message boxes and the single-instance guard against the
 * running system. The command-line and guard tests copy a probe program into temporary folders
 * under chosen names, start it as a child and compare the one line it prints, since both answers
 * depend on a process's own path or name. The message box tests show the box on a second thread,
 * because the call blocks until it is answered, while the test thread finds the box and presses a
 * button.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/setup_app.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "support/doubles.h"
#include "support/temp_folder.h"

namespace {

// The probe's path as the build knows it (a Unix path); Wine maps it to Z:.
std::string ProbePath() { return std::string("Z:") + NativeToWindowsPath(APP_PROBE_EXE); }

// Runs a program with the given command line and collects its standard output.
// The output goes through a file, not a pipe: a process the child starts (Wine's
// desktop process, for one) may inherit the handle and keep a pipe open.
std::string RunAndRead(const std::string& commandLine) {
  TempFolder folder;
  const std::string outputPath = folder.Join("output.txt");
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // Shared for reading and writing, so that the file can still be read while a process left behind
  // holds the inherited handle.
  HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (output == INVALID_HANDLE_VALUE) return "no output file";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  startup.hStdError = output;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  std::string line = commandLine;
  const BOOL started = CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  CloseHandle(output);
  if (!started) return "not started";
  const DWORD waited = WaitForSingleObject(process.hProcess, 20000);
  // A child that runs past 20 seconds is killed, and the prefix put on its text below makes the
  // comparison fail while still showing what it had printed.
  if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  std::string text = ReadWholeFile(outputPath);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return waited == WAIT_OBJECT_0 ? text : "timed out: " + text;
}

TEST(CommandLine, FlagsComeFromTheWholeCommandLineProgramPathIncluded) {
  TempFolder folder;
  const std::string plain = folder.MakeSubfolder("dist") + "\\setup.exe";
  const std::string named = folder.MakeSubfolder("x-all-in-one") + "\\setup.exe";
  ASSERT_TRUE(CopyFileA(ProbePath().c_str(), plain.c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(ProbePath().c_str(), named.c_str(), FALSE));
  const std::string plainFolder = FolderOfPath(plain);
  // A 600 x 420 wizard centred on 1024 x 768: (1024 - 600) / 2 = 212 and (768 - 420) / 2 = 174,
  // then 212 + 600 = 812 and 174 + 420 = 594.
  const std::string rect = " rect=212,174,812,594";

  // A flag counts wherever its text stands: "/q-check" holds "-check", and the folder
  // "x-all-in-one" holds "-all" though no argument is given. Letter case matters, so -ALL and
  // -Check set nothing.
  struct Case {
    std::string line;
    std::string expected;
  } cases[] = {
      {"\"" + plain + "\"", "all=0 check=0 folder=" + plainFolder + rect},
      {"\"" + plain + "\" -all", "all=1 check=0 folder=" + plainFolder + rect},
      {"\"" + plain + "\" /q-check", "all=0 check=1 folder=" + plainFolder + rect},
      {"\"" + plain + "\" -ALL -Check", "all=0 check=0 folder=" + plainFolder + rect},
      {"\"" + named + "\"", "all=1 check=0 folder=" + FolderOfPath(named) + rect},
  };
  for (const Case& c : cases) EXPECT_EQ(RunAndRead(c.line), c.expected) << c.line;
}

TEST(WizardRect, IsCentredOnTheRealScreen) {
  StartUpStandIns standIns;
  CSetupApp app;
  app.InitInstance();
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_EQ(app.m_rcWizard, CSetupApp::ComputeWizardRect(ScreenSize{width, height}));
  // The test prefix's virtual desktop is 1024 x 768.
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(app.m_rcWizard, (Rect{212, 174, 812, 594}));
}

// Waits (bounded) for a top-level dialog with this caption, answers it with the
// given button and returns the text it showed.
std::string AnswerBox(const char* caption, int button) {
  // 200 tries 25 ms apart give the box about five seconds to appear.
  for (int tries = 0; tries < 200; ++tries) {
    if (HWND box = FindWindowA("#32770", caption)) {
      char text[256] = "";
      GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the message's static text
      // Posted as a click of that button, which ends the box on its own thread; the text is read
      // first because the box may be gone afterwards.
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
      return text;
    }
    Sleep(25);
  }
  return "no box";
}

TEST(MessageBoxSeam, ShowsARealBoxAndReturnsTheAnswer) {
  int answer = 0;
  std::thread shower(
      [&] { answer = ShowMessageBox("Cancel setup?", "Demo Setup", BOX_YESNO | BOX_ICONWARNING); });
  const std::string shown = AnswerBox("Demo Setup", IDYES);
  shower.join();
  EXPECT_EQ(shown, "Cancel setup?");
  EXPECT_EQ(answer, ANSWER_YES);

  std::thread no([&] { answer = ShowMessageBox("Cancel setup?", "Demo Setup", BOX_YESNO); });
  AnswerBox("Demo Setup", IDNO);
  no.join();
  EXPECT_EQ(answer, ANSWER_NO);
}

TEST(MessageBoxSeam, AfxMessageBoxIsCaptionedWithTheProgramName) {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string name = NameOfPath(path);
  // Drops the extension at the last dot, so "a.b.exe" would give the caption "a.b".
  name.erase(name.rfind('.'));
  int answer = 0;
  std::thread shower([&] { answer = AfxMessageBox("Unknown menu keyword", BOX_ICONWARNING); });
  const std::string shown = AnswerBox(name.c_str(), IDOK);
  shower.join();
  EXPECT_EQ(shown, "Unknown menu keyword");
  EXPECT_EQ(answer, ANSWER_OK);
}

}  // namespace

namespace {

// A copy of the guard probe that stays running until the object goes.
class RunningCopy {
 public:
  explicit RunningCopy(const std::string& path) {
    // The process id keeps test programs running at the same time from sharing an event. The event
    // is created before the copy starts, because the copy only opens it and exits with 2 when it
    // is missing.
    const std::string eventName = "guard_probe_running_" + std::to_string(GetCurrentProcessId());
    HANDLE running = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string line = "\"" + path + "\" hold " + eventName;
    if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process_)) {
      started_ = WaitForSingleObject(running, 20000) == WAIT_OBJECT_0;
    }
    CloseHandle(running);
  }
  ~RunningCopy() {
    if (!process_.hProcess) return;
    TerminateProcess(process_.hProcess, 0);
    // Termination is only requested above; waiting for the end lets the next guard check find no
    // second copy and the folder remove the program's file.
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
  bool Started() const { return started_; }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

std::string GuardProbePath() { return std::string("Z:") + NativeToWindowsPath(GUARD_PROBE_EXE); }

TEST(IsOnlyInstanceInWine, RefusesASecondCopyOfTheSameNameFromAnotherFolder) {
  TempFolder folder;
  const std::string first = folder.MakeSubfolder("cd") + "\\setup.exe";
  const std::string second = folder.MakeSubfolder("copy") + "\\setup.exe";
  // Lies beside the second copy under another name, so the two differ in nothing but the name the
  // guard compares.
  const std::string other = folder.Join("copy\\install.exe");
  for (const std::string& path : {first, second, other}) {
    ASSERT_TRUE(CopyFileA(GuardProbePath().c_str(), path.c_str(), FALSE)) << path;
  }
  const std::string alone = "toolhelp=1 list=1 only=1";
  EXPECT_EQ(RunAndRead("\"" + second + "\""), alone);
  {
    RunningCopy running(first);
    ASSERT_TRUE(running.Started());
    // Wine's snapshot names processes by their base name, as NT does.
    EXPECT_EQ(RunAndRead("\"" + second + "\""), "toolhelp=0 list=0 only=0");
    EXPECT_EQ(RunAndRead("\"" + other + "\""), alone);
  }
  // With the running copy ended at the close of the block, the same program is alone again.
  EXPECT_EQ(RunAndRead("\"" + second + "\""), alone);
}

}  // namespace
