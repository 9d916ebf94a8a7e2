#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "platform/binary_file.h"
#include "platform/file_system.h"
#include "platform/native_path.h"
#include "support/temp_folder.h"

// The native look-up keeps each folder's names between calls. What it keeps
// must follow every change, also those that bypass the program (another
// program's, here made with the system's own calls), and it must read a folder
// once, not once for every file made in it.

namespace {

std::string Native(const std::string& windowsPath) { return ResolveNativePath(windowsPath); }

void MakeNatively(const std::string& nativePath) {
  const int fd = open(nativePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  ASSERT_GE(fd, 0) << nativePath;
  ASSERT_EQ(write(fd, "x", 1), 1);
  close(fd);
}

TEST(FolderNames, AFolderIsReadOnceForAllTheFilesMadeInIt) {
  TempFolder root;
  const std::string r = root.Path() + "\\";
  const uint64_t before = FolderReadCount();
  for (int i = 0; i < 500; ++i) {
    BinaryFile file;
    ASSERT_TRUE(file.Create(r + "Entry" + std::to_string(i) + ".BIN"));
  }
  for (int i = 0; i < 500; ++i) {
    ASSERT_TRUE(PathExists(r + "entry" + std::to_string(i) + ".bin")) << i;
  }
  EXPECT_FALSE(PathExists(r + "entry500.bin"));
  EXPECT_LE(FolderReadCount() - before, 1u);
}

struct OthersCase {
  const char* what;
  // Done behind the program's back in the folder (native path, no separator at
  // the end), after the program has looked up "Shown.txt" in it.
  std::function<void(const std::string& folder)> change;
  const char* lookUp;   // then looked up, in the program's form
  const char* foundAs;  // what it is found as, or null when it is not there
};

TEST(FolderNames, ChangesMadeByOthersAreSeen) {
  const OthersCase cases[] = {
      {"a file made", [](const std::string& f) { MakeNatively(f + "/Other.TXT"); }, "other.txt",
       "Other.TXT"},
      {"a file removed", [](const std::string& f) { unlink((f + "/Shown.txt").c_str()); },
       "SHOWN.TXT", nullptr},
      {"a file renamed",
       [](const std::string& f) { rename((f + "/Shown.txt").c_str(), (f + "/Moved.TXT").c_str()); },
       "moved.txt", "Moved.TXT"},
      {"a file renamed, the old name",
       [](const std::string& f) { rename((f + "/Shown.txt").c_str(), (f + "/Moved.TXT").c_str()); },
       "shown.txt", nullptr},
      {"a file renamed to another case",
       [](const std::string& f) { rename((f + "/Shown.txt").c_str(), (f + "/SHOWN.txt").c_str()); },
       "shown.TXT", "SHOWN.txt"},
      {"a file moved in from elsewhere",
       [](const std::string& f) {
         MakeNatively(f + "/../Outside.txt");
         rename((f + "/../Outside.txt").c_str(), (f + "/Inside.TXT").c_str());
       },
       "inside.txt", "Inside.TXT"},
      {"the folder replaced by another of the same name",
       [](const std::string& f) {
         rename(f.c_str(), (f + "-old").c_str());
         mkdir(f.c_str(), 0777);
         MakeNatively(f + "/Fresh.txt");
       },
       "FRESH.TXT", "Fresh.txt"},
      {"the folder replaced, the old name",
       [](const std::string& f) {
         rename(f.c_str(), (f + "-old").c_str());
         mkdir(f.c_str(), 0777);
       },
       "shown.txt", nullptr},
      {"a folder made", [](const std::string& f) { mkdir((f + "/Sub").c_str(), 0777); }, "SUB",
       "Sub"},
  };
  for (const OthersCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder root;
    const std::string folder = root.MakeSubfolder("Kept");
    root.Write("Kept\\Shown.txt", "shown");
    // Kept from here on: looked up in another case than it is held in.
    ASSERT_EQ(Native(folder + "\\SHOWN.TXT"), Native(folder) + "/Shown.txt");
    c.change(Native(folder));
    const std::string found = Native(folder + "\\" + c.lookUp);
    if (c.foundAs) {
      EXPECT_EQ(found, Native(folder) + "/" + c.foundAs);
      EXPECT_TRUE(PathExists(folder + "\\" + c.lookUp));
    } else {
      EXPECT_FALSE(PathExists(folder + "\\" + c.lookUp));
    }
    RemoveTree(folder + "-old");
  }
}

TEST(FolderNames, AChildProcessTakesNoChangeFromItsParent) {
  TempFolder root;
  const std::string folder = root.MakeSubfolder("Shared");
  ASSERT_FALSE(PathExists(folder + "\\child.txt"));  // kept by the parent
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Made and looked up in the child, which must not use up the parent's
    // notice of it.
    const int fd = open((Native(folder) + "/Child.TXT").c_str(), O_WRONLY | O_CREAT, 0666);
    const bool seen = fd >= 0 && PathExists(folder + "\\CHILD.txt");
    _exit(seen ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(PathExists(folder + "\\child.txt"));
}

TEST(FolderNames, MoreFoldersThanAreKeptStillFollowTheirChanges) {
  TempFolder root;
  const int count = 100;  // more than are kept at once
  for (int i = 0; i < count; ++i) {
    root.Write("F" + std::to_string(i) + "\\Old.txt", "");
    ASSERT_TRUE(PathExists(root.Join("f" + std::to_string(i) + "\\old.txt")));
  }
  for (int i = 0; i < count; ++i) {
    const std::string folder = Native(root.Join("F" + std::to_string(i)));
    unlink((folder + "/Old.txt").c_str());
    MakeNatively(folder + "/New.txt");
  }
  for (int i = 0; i < count; ++i) {
    const std::string f = root.Join("f" + std::to_string(i));
    EXPECT_FALSE(PathExists(f + "\\OLD.TXT")) << i;
    EXPECT_TRUE(PathExists(f + "\\NEW.TXT")) << i;
  }
}

TEST(FolderNames, NoticesLostToAFullQueueAreMadeGoodByReadingAgain) {
  int queued = 16384;
  std::ifstream limit("/proc/sys/fs/inotify/max_queued_events");
  limit >> queued;
  if (queued > 100000) GTEST_SKIP() << "a queue of " << queued << " takes too long to fill";
  TempFolder root;
  const std::string folder = root.MakeSubfolder("Busy");
  ASSERT_FALSE(PathExists(folder + "\\last.txt"));
  const std::string native = Native(folder);
  for (int i = 0; i <= queued; ++i) MakeNatively(native + "/N" + std::to_string(i));
  MakeNatively(native + "/Last.TXT");
  EXPECT_TRUE(PathExists(folder + "\\last.txt"));
  EXPECT_TRUE(PathExists(folder + "\\n0"));
}

}  // namespace
