/*
 * Checks how the program decides whether another copy of it is running, using an invented process
 * list behind the ProcessList seam. IsOnlyInstance picks the method by Windows family, and each of
 * the two methods then has its own table of processes. The answer is false not only when a copy is
 * found but also when the question can't be settled. On systems other than Windows a last test
 * forks a real second process.
 */
#include "app/instance_guard.h"

#include <gtest/gtest.h>

#include "support/doubles.h"

namespace {

TEST(IsOnlyInstance, AsksForTheVersionWithTheExtendedStructureFirst) {
  struct Case {
    const char* name;
    std::vector<uint32_t> accepted;
    uint32_t family;
    bool expected;
    // The structure sizes asked with, in order: 156 is the extended version structure and 148 the
    // plain one. The plain one is asked for only after the extended one was refused.
    std::vector<uint32_t> asked;
    bool usesToolhelp;
    // At most one of the two methods runs. With an unknown family, or none, neither does and the
    // answer is false, without a second version query.
    bool usesPsapi;
  } cases[] = {
      {"NT takes the process list", {156, 148}, OS_FAMILY_NT, true, {156}, false, true},
      {"95 takes toolhelp", {156, 148}, OS_FAMILY_WINDOWS, true, {156}, true, false},
      {"plain structure when the extended one is refused",
       {148},
       OS_FAMILY_NT,
       true,
       {156, 148},
       false,
       true},
      {"no version at all", {}, OS_FAMILY_NT, false, {156, 148}, false, false},
      {"Win32s", {156, 148}, 0, false, {156}, false, false},
      {"a family never heard of", {156, 148}, 3, false, {156}, false, false},
  };
  for (const Case& c : cases) {
    FakeProcessList processes;
    processes.versionSizesAccepted = c.accepted;
    processes.osFamily = c.family;
    ScopedSeam<ProcessList> useProcesses(processes);
    EXPECT_EQ(IsOnlyInstance(), c.expected) << c.name;
    EXPECT_EQ(processes.versionSizesAsked, c.asked) << c.name;
    EXPECT_EQ(processes.snapshotsTaken > 0, c.usesToolhelp) << c.name;
    EXPECT_EQ(processes.enumerations > 0, c.usesPsapi) << c.name;
  }
}

TEST(IsOnlyInstanceByToolhelp, ComparesTheSnapshotsExecutableFieldsExactly) {
  struct Case {
    const char* name;
    // The process with id 100 is the program itself. Its name is taken from its own entry in the
    // snapshot, wherever it stands, and compared with the others including letter case and any
    // path.
    std::vector<ProcessEntry> snapshot;
    // A program missing from a snapshot goes by the name "unknown", so only a process really
    // called that counts as a copy. An empty snapshot gives false.
    bool expected;
  } cases[] = {
      {"alone", {{4, "System"}, {100, "setup.exe"}, {7, "explorer.exe"}}, true},
      {"another copy", {{4, "System"}, {100, "setup.exe"}, {230, "setup.exe"}}, false},
      {"another copy listed first", {{230, "setup.exe"}, {100, "setup.exe"}}, false},
      {"another letter case is another program", {{100, "setup.exe"}, {230, "SETUP.EXE"}}, true},
      {"full paths compare whole",
       {{100, "C:\\CD\\SETUP.EXE"}, {230, "D:\\OTHER\\SETUP.EXE"}},
       true},
      {"the same full path", {{100, "C:\\CD\\SETUP.EXE"}, {230, "C:\\CD\\SETUP.EXE"}}, false},
      // Not in the snapshot: the own name stays "unknown".
      {"own process missing", {{4, "System"}, {230, "setup.exe"}}, true},
      {"own process missing, one named unknown", {{4, "System"}, {230, "unknown"}}, false},
      {"an empty snapshot is a failure", {}, false},
  };
  for (const Case& c : cases) {
    FakeProcessList processes;
    processes.snapshot = c.snapshot;
    ScopedSeam<ProcessList> useProcesses(processes);
    EXPECT_EQ(IsOnlyInstanceByToolhelp(), c.expected) << c.name;
  }

  FakeProcessList missing;
  // Without the toolhelp functions the answer is false, as for a failed snapshot.
  missing.hasToolhelp = false;
  ScopedSeam<ProcessList> useMissing(missing);
  EXPECT_FALSE(IsOnlyInstanceByToolhelp());
}

TEST(IsOnlyInstanceByProcessList, ComparesBaseNamesOfTheFirstModules) {
  struct Case {
    const char* name;
    std::vector<uint32_t> ids;
    // An id without an entry here is a process that can't be opened; it is passed over and does
    // not count as a copy.
    std::map<uint32_t, std::string> modules;
    bool ownReadable;
    // An empty list gives true here, whereas an empty toolhelp snapshot gives false.
    bool expected;
  } cases[] = {
      {"alone", {4, 100, 7}, {{100, "setup.exe"}, {7, "explorer.exe"}}, true, true},
      {"another copy, from whatever folder",
       {4, 100, 230},
       {{100, "setup.exe"}, {230, "setup.exe"}},
       true,
       false},
      {"another letter case", {100, 230}, {{100, "setup.exe"}, {230, "Setup.exe"}}, true, true},
      {"a process that can't be opened is skipped",
       {100, 230, 231},
       {{100, "setup.exe"}, {231, "x.exe"}},
       true,
       true},
      {"own name unreadable: unknown", {100, 230}, {{230, "setup.exe"}}, false, true},
      {"own name unreadable, a process named unknown",
       {100, 230},
       {{230, "unknown"}},
       false,
       false},
      {"no process at all", {}, {}, true, true},
  };
  for (const Case& c : cases) {
    FakeProcessList processes;
    processes.processIds = c.ids;
    processes.modules = c.modules;
    processes.ownModuleReadable = c.ownReadable;
    ScopedSeam<ProcessList> useProcesses(processes);
    EXPECT_EQ(IsOnlyInstanceByProcessList(), c.expected) << c.name;
    // The room offered for ids, in entries and not in bytes.
    EXPECT_EQ(processes.idCapacity, 1024u) << c.name;
  }

  FakeProcessList noPsapi;
  noPsapi.hasPsapi = false;
  ScopedSeam<ProcessList> useNoPsapi(noPsapi);
  EXPECT_FALSE(IsOnlyInstanceByProcessList());
}

TEST(IsOnlyInstanceByProcessList, LooksAtTheFirst1024ProcessesOnly) {
  // The two sides of the limit: index 1023 is the last one looked at, so a copy there is found; at
  // 1024 it goes unseen and the answer is true.
  for (const uint32_t copyAt : {1023u, 1024u}) {
    FakeProcessList processes;
    processes.processIds.clear();
    for (uint32_t i = 0; i < 1100; ++i) processes.processIds.push_back(1000 + i);
    processes.processIds[0] = 100;
    // Ids start at 1000, so the process at index 1023 has id 2023; the modules are looked up by
    // id, not by position.
    processes.modules[1000 + copyAt] = "setup.exe";
    ScopedSeam<ProcessList> useProcesses(processes);
    EXPECT_EQ(IsOnlyInstanceByProcessList(), copyAt >= 1024) << copyAt;
  }
}

}  // namespace

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The stand-in on Linux reads /proc: a second process of this very program is
// another copy for both tests. (Under Wine the real functions are proved
// against copies of a probe program.)
TEST(IsOnlyInstanceOnLinux, SeesAnotherProcessOfTheSameProgram) {
  // The child keeps running the same executable, which gives the process list a true second copy.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child only waits to be killed. Should a signal end the wait, _exit leaves without
    // running the test program's own clean-up and report a second time.
    pause();
    _exit(0);
  }
  // These are expectations and not assertions, because an assertion would return at once and leave
  // the child running.
  EXPECT_FALSE(IsOnlyInstanceByProcessList());
  EXPECT_FALSE(IsOnlyInstanceByToolhelp());
  EXPECT_FALSE(IsOnlyInstance());
  kill(child, SIGKILL);
  // Collects the killed child, so that no zombie entry of the same name stays in /proc for later
  // tests.
  waitpid(child, nullptr, 0);
}

}  // namespace
#endif
