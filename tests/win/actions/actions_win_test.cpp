#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "actions/dll_version.h"
#include "actions/document_launcher.h"
#include "actions/program_launcher.h"
#include "platform/paths.h"
#include "support/doubles.h"
#include "support/temp_folder.h"
#include "win/actions/class_keys.h"

namespace {

// The build knows its programs by Unix paths; Wine shows them on Z:.
std::string WinePath(const char* unixPath) {
  return std::string("Z:") + NativeToWindowsPath(unixPath);
}

// found stays false, with empty texts, when no record turned up in time.
struct Record {
  bool found = false;
  std::string program;
  std::string parameters;
  std::string folder;
};

// Returns what follows "name=" up to the end of its line. In a last line without a newline, find
// gives npos and substr clips the huge count to the end of the text. "(missing)" keeps an absent
// line apart from an empty value.
std::string Field(const std::string& text, const std::string& name) {
  const std::string::size_type start = text.find(name + "=");
  if (start == std::string::npos) return "(missing)";
  const std::string::size_type from = start + name.size() + 1;
  return text.substr(from, text.find('\n', from) - from);
}

// The record a stand-in writes beside itself when it is started; waits for it
// (the shell does not wait for what it starts), then takes it away.
Record TakeRecord(const std::string& standIn) {
  const std::string path = standIn + ".record";
  Record record;
  // 300 tries of 50 ms give a program about 15 seconds to start.
  for (int tries = 0; tries < 300 && !record.found; ++tries) {
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
      const std::string text = ReadWholeFile(path);
      DeleteFileA(path.c_str());
      record =
          Record{true, Field(text, "program"), Field(text, "parameters"), Field(text, "folder")};
    } else {
      Sleep(50);
    }
  }
  return record;
}

std::string CurrentFolder() {
  char folder[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof folder, folder);
  return folder;
}

std::string ReadClassDefault(const std::string& subkey) {
  char value[512] = "";
  LONG size = sizeof value;
  // size goes in as the buffer's room in bytes; any failure, a value too long for it included,
  // reads as "(none)".
  if (RegQueryValueA(HKEY_CLASSES_ROOT, subkey.c_str(), value, &size) != ERROR_SUCCESS)
    return "(none)";
  return value;
}

TEST(ShellEdge, GetDllVersionAsksTheLibraryAndLetsItGo) {
  TempFolder folder;
  const std::string versioned = folder.Join("versioned.dll");
  const std::string failing = folder.Join("failing.dll");
  const std::string plain = folder.Join("plain.dll");
  ASSERT_TRUE(CopyFileA(WinePath(VERSION_DLL).c_str(), versioned.c_str(), FALSE));
  // The same DLL under a second name, from which a failure is expected: the file names matter
  // here.
  ASSERT_TRUE(CopyFileA(WinePath(VERSION_DLL).c_str(), failing.c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(WinePath(PLAIN_DLL).c_str(), plain.c_str(), FALSE));

  // The low halves of major and minor are joined: 0x10005 gives 5 and 0x20003 gives 3, hence
  // 0x50003.
  EXPECT_EQ(GetDllVersion(versioned), 0x50003u);
  DllVersionInfo info;
  ASSERT_EQ(TheShell().QueryDllVersion(versioned, info), DllVersionQuery::kOk);
  EXPECT_EQ(info.major, 0x10005u);
  EXPECT_EQ(info.minor, 0x20003u);
  EXPECT_EQ(info.build, 7u);
  EXPECT_EQ(info.platform, 2u);
  EXPECT_EQ(GetModuleHandleA(versioned.c_str()), nullptr) << "the library stayed loaded";

  EXPECT_EQ(TheShell().QueryDllVersion(failing, info), DllVersionQuery::kFailed);
  // GetDllVersion turns a failed call, a missing export and a missing library all into 0; only
  // QueryDllVersion tells them apart.
  EXPECT_EQ(GetDllVersion(failing), 0u);
  EXPECT_EQ(TheShell().QueryDllVersion(plain, info), DllVersionQuery::kNoExport);
  EXPECT_EQ(GetDllVersion(plain), 0u);
  EXPECT_EQ(GetModuleHandleA(plain.c_str()), nullptr) << "the library stayed loaded";
  EXPECT_EQ(TheShell().QueryDllVersion(folder.Join("no-such-library.dll"), info),
            DllVersionQuery::kNoLibrary);
  EXPECT_EQ(GetDllVersion(folder.Join("no-such-library.dll")), 0u);

  // The system's own: every shlwapi since 5.0 canonicalises URLs.
  EXPECT_GE(GetDllVersion("shlwapi.dll"), DLL_VERSION_5_0);
}

TEST(ShellEdge, CanonicalizeUrlFillsTheBufferItIsGiven) {
  const unsigned flags = URLCANON_ESCAPE_SPACES_ONLY | URLCANON_DONT_ESCAPE_EXTRA_INFO;
  const std::string url = "http://www.example.com/a b.htm";
  std::string result;
  // The URL has 30 characters and its escaped form 32, so room for 60 is enough.
  ASSERT_TRUE(TheShell().CanonicalizeUrl(url, 2 * url.size(), flags, result));
  EXPECT_EQ(result, "http://www.example.com/a%20b.htm");
  // The result is two characters longer than the URL: a buffer of the URL's
  // length can't hold it.
  std::string unchanged = "before";
  EXPECT_FALSE(TheShell().CanonicalizeUrl(url, url.size(), flags, unchanged));
  // A failed call leaves the caller's text as it was.
  EXPECT_EQ(unchanged, "before");
  EXPECT_FALSE(TheShell().CanonicalizeUrl(url, 0, flags, unchanged));
}

// Everything that changes the prefix's classes is in this one test, so that no
// other test of this program sees them half set.
TEST(Launchers, StandInsRecordWhatTheShellStarted) {
  // Read before SavedClassKey removes "http". The inner block below must end before the
  // comparison, since the destructors that put the keys back run at its closing brace.
  const std::string browserBefore = ReadClassDefault("http\\shell\\open\\command");
  {
    TempFolder temp;
    const std::string base = temp.MakeSubfolder("dist\\english\\EPOC") + "\\";
    temp.Write("dist\\english\\EPOC\\docs\\a.htm", "<html></html>");
    temp.Write("dist\\english\\EPOC\\docs\\my page.htm", "<html></html>");
    temp.Write("dist\\english\\EPOC\\docs\\readme.htm", "<html></html>");
    const std::string standIn = WinePath(STAND_IN_EXE);
    const std::string program = base + "setup.exe";
    const std::string browser = temp.MakeSubfolder("handler") + "\\browser.exe";
    const std::string editor = temp.MakeSubfolder("editor") + "\\notepad.exe";
    ASSERT_TRUE(CopyFileA(standIn.c_str(), program.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(standIn.c_str(), browser.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(standIn.c_str(), editor.c_str(), FALSE));
    // The viewer of a distribution at the top of a drive: two backslashes.
    const std::string rootFolder = "C:\\setup-test-rsc-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(rootFolder.c_str(), nullptr));
    // A failing ASSERT returns from the test at once, so the folder is removed by a destructor.
    struct RemoveAfter {
      std::string path;
      ~RemoveAfter() { RemoveTree(path); }
    } removeRoot{rootFolder};
    const std::string viewer = rootFolder + "\\pagelook.exe";
    ASSERT_TRUE(CopyFileA(standIn.c_str(), viewer.c_str(), FALSE));

    // These must come before the first SetClassValue. ".html" is put aside though the test never
    // writes it, so that no HTML class is left for the first IsViewerNeeded check.
    SavedClassKey html(".html"), htm(".htm"), http("http"), mailto("mailto");
    SavedClassKey notepadClass("SetupTest.Notepad"), browserClass("SetupTest.Browser");
    ASSERT_TRUE(SetClassValue("SetupTest.Notepad\\shell\\open\\command", nullptr,
                              "\"" + editor + "\" \"%1\""));
    ASSERT_TRUE(SetClassValue("SetupTest.Browser\\shell\\open\\command", nullptr,
                              "\"" + browser + "\" \"%1\""));
    for (const char* scheme : {"http", "mailto"}) {
      // The shell takes a class for a URL scheme when this value is present, even with empty text.
      ASSERT_TRUE(SetClassValue(scheme, "URL Protocol", ""));
      ASSERT_TRUE(SetClassValue(std::string(scheme) + "\\shell\\open\\command", nullptr,
                                "\"" + browser + "\" \"%1\""));
    }

    RecordingShell shell;
    shell.forwardTo = &Shell::Default();
    ScopedSeam<Shell> seam(shell);
    // Document launches are expected to run in the test's own current folder.
    const std::string here = CurrentFolder();

    EXPECT_TRUE(IsViewerNeeded()) << "without any HTML class";

    // Notepad opens HTML pages: local documents go to the viewer, which is given
    // the target led up from its folder.
    ASSERT_TRUE(SetClassValue(".htm", nullptr, "SetupTest.Notepad"));
    EXPECT_TRUE(IsViewerNeeded()) << "with notepad";
    // The viewer lies one folder below the drive, so one "..\" comes before the full base. With
    // the viewer in use even URLs are handled as local names: slashes become backslashes, the base
    // goes in front, and a space brings quotes around the whole.
    struct ViewerCase {
      const char* target;
      std::string parameters;
    } viewerCases[] = {
        {"docs/a.htm", "..\\" + base + "docs\\a.htm"},
        {"HTTP://WWW.EXAMPLE.COM/INDEX.HTM", "..\\" + base + "HTTP:\\\\WWW.EXAMPLE.COM\\INDEX.HTM"},
        {"mailto:info@example.com", "..\\" + base + "mailto:info@example.com"},
        {"docs/my page.htm", "\"..\\" + base + "docs\\my page.htm\""},
    };
    for (const ViewerCase& c : viewerCases) {
      // Drops the calls of the case before, so that exactly one call can be expected.
      shell.calls.clear();
      CDocumentLauncher(nullptr, c.target, viewer, base).Open();
      ASSERT_EQ(shell.calls.size(), 1u) << c.target;
      EXPECT_EQ(shell.calls[0].file, viewer) << c.target;
      EXPECT_EQ(shell.calls[0].parameters, c.parameters) << c.target;
      const Record record = TakeRecord(viewer);
      ASSERT_TRUE(record.found) << "the viewer was not started for " << c.target;
      EXPECT_EQ(record.program, viewer) << c.target;
      EXPECT_EQ(record.parameters, c.parameters) << c.target;
      EXPECT_EQ(record.folder, here) << c.target;
    }
    EXPECT_EQ(GetFileAttributesA((editor + ".record").c_str()), INVALID_FILE_ATTRIBUTES)
        << "the text editor was started";

    // A browser opens them: documents, URLs and programs go to the shell, which
    // hands documents and URLs to the browser.
    ASSERT_TRUE(SetClassValue(".htm", nullptr, "SetupTest.Browser"));
    EXPECT_FALSE(IsViewerNeeded()) << "with a browser";
    // A document with a space in its name goes to the shell as a file URL with %20, yet the
    // browser is expected to receive the plain path.
    std::string fileUrl = "file:///" + base + "docs/my%20page.htm";
    for (char& c : fileUrl) c = c == '\\' ? '/' : c;
    struct BrowserCase {
      const char* target;
      // Both are empty in the mailto case: a URL needs neither when the viewer is not used.
      std::string viewer, base;
      std::string file;      // what the shell was asked to open
      std::string document;  // what the browser was given
    } browserCases[] = {
        {"docs/a.htm", viewer, base, base + "docs\\a.htm", base + "docs\\a.htm"},
        {"docs/my page.htm", viewer, base, fileUrl, base + "docs\\my page.htm"},
        {"http://www.example.com/a b.htm", viewer, base, "http://www.example.com/a%20b.htm",
         "http://www.example.com/a%20b.htm"},
        {"mailto:info@example.com", "", "", "mailto:info@example.com", "mailto:info@example.com"},
    };
    for (const BrowserCase& c : browserCases) {
      shell.calls.clear();
      CDocumentLauncher(nullptr, c.target, c.viewer, c.base).Open();
      ASSERT_EQ(shell.calls.size(), 1u) << c.target;
      EXPECT_EQ(shell.calls[0].file, c.file) << c.target;
      EXPECT_FALSE(shell.calls[0].hasParameters) << c.target;
      const Record record = TakeRecord(browser);
      ASSERT_TRUE(record.found) << "the browser was not started for " << c.target;
      EXPECT_EQ(record.program, browser) << c.target;
      // The quotes come from "%1" in the class's open command.
      EXPECT_EQ(record.parameters, "\"" + c.document + "\"") << c.target;
      EXPECT_EQ(record.folder, here) << c.target;
    }

    // A program line in capitals runs in the program's folder; a line without
    // ".exe" is a document for the shell.
    const std::string baseWithout = base.substr(0, base.size() - 1);
    CProgramLauncher(nullptr, "SETUP.EXE /S", base).Run();
    Record record = TakeRecord(program);
    ASSERT_TRUE(record.found) << "the program was not started";
    EXPECT_EQ(record.program, base + "setup.exe");
    // The line's capitals are lowered, its switch included: /S arrives as /s.
    EXPECT_EQ(record.parameters, "/s");
    EXPECT_EQ(record.folder, baseWithout);

    // Relies on ".htm" still belonging to the browser class set above. Unlike the program, the
    // document does not run in the base folder.
    CProgramLauncher(nullptr, "DOCS\\README.HTM", base).Run();
    record = TakeRecord(browser);
    ASSERT_TRUE(record.found) << "the document of the program line was not opened";
    EXPECT_EQ(record.parameters, "\"" + base + "docs\\readme.htm\"");
    EXPECT_EQ(record.folder, here);
  }
  EXPECT_EQ(ReadClassDefault("http\\shell\\open\\command"), browserBefore)
      << "the prefix's classes were not put back";
  EXPECT_EQ(ReadClassDefault("SetupTest.Browser"), "(none)");
}

}  // namespace
