/*
 * Checks how a document or web address is opened: by the shell itself, or by the supplied viewer
 * when HTML files have no usable handler. The first tests take the steps one at a time: telling
 * URLs from local targets, rewriting, judging the registered HTML command, joining with the base
 * folder, and preparing the text for viewer or shell. The last two run CDocumentLauncher through
 * all of them and look at the recorded shell calls. Registry and shell are fakes put in place by
 * ScopedSeam, so the rows decide what the machine seems to have.
 */
#include "actions/document_launcher.h"

#include <gtest/gtest.h>

#include "actions/escape_url.h"
#include "support/doubles.h"

namespace {

constexpr RegistryRoot kClasses = RegistryRoot::kClassesRoot;
// Both commands have the form found in a registry: a quoted program path, then arguments. The
// editor check has to pick the program's name out of the middle, here NOTEPAD and iexplore.
const char kNotepad[] = "\"C:\\WINDOWS\\system32\\NOTEPAD.EXE\" \"%1\"";
const char kBrowser[] = "\"C:\\Program Files\\Internet Explorer\\iexplore.exe\" -nohome";

TEST(IsUrlTarget, IsCaseSensitiveAndWantsTheSlashes) {
  struct Case {
    const char* target;
    bool url;
  } cases[] = {
      {"http://www.example.com/", true},    {"http://", true},
      {"mailto://info@example.com", true},  {"HTTP://WWW.EXAMPLE.COM/", false},
      {"Http://www.example.com/", false},   {"mailto:info@example.com", false},
      {"MAILTO://info@example.com", false}, {"http:/", false},
      {"https://www.example.com/", false},  {"file://C|/docs/a.htm", false},
      {" http://www.example.com/", false},  {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsUrlTarget(c.target), c.url) << c.target;
}

TEST(RewriteLocalTarget, DropsFileSchemeAndTurnsBarsAndSlashes) {
  struct Case {
    std::string input;
    std::string expected;
  } cases[] = {
      {"docs/a.htm", "docs\\a.htm"},
      {"file://C|/docs/a.htm", "C:\\docs\\a.htm"},
      {"file:///C|/docs/a.htm", "\\C:\\docs\\a.htm"},
      {"FILE://docs/a.htm", "FILE:\\\\docs\\a.htm"},
      {"HTTP://WWW.EXAMPLE.COM/A.HTM", "HTTP:\\\\WWW.EXAMPLE.COM\\A.HTM"},
      {"a|b|c", "a:b:c"},
      {"file://", ""},
      {"docs\\a.htm", "docs\\a.htm"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The function changes its argument in place; the copy keeps the input for the failure
    // message.
    std::string target = c.input;
    RewriteLocalTarget(target);
    EXPECT_EQ(target, c.expected) << c.input;
  }
}

TEST(IsEditorCommand, NamesTheProgramBetweenTheLastBackslashAndExe) {
  struct Case {
    std::string command;
    bool editor;
  } cases[] = {
      {kNotepad, true},
      {"C:\\WINDOWS\\NOTEPAD.EXE %1", true},
      {"C:\\PROGRA~1\\ACCESS~1\\WORDPAD.EXE \"%1\"", true},
      {"C:\\WINDOWS\\write.exe %1", true},
      {"\"C:\\Tools\\TextPad.Exe\" \"%1\"", true},
      {"C:\\x\\notepad.exe", true},
      {"C:\\x\\notepad.exe.lnk", true},
      {kBrowser, false},
      {"\"C:\\windows\\system32\\winebrowser.exe\" \"%1\"", false},
      {"C:\\tools\\mynotepad.exe %1", false},
      {"C:\\Prog.exe\\browser.exe %1", false},
      {"\\x.exe", false},
      // Only the last ".exe" counts, wherever it stands.
      {"\"C:\\b\\browser.exe\" C:\\w\\notepad.exe", true},
      // The program can't be named: no ".exe" after the first character, or no
      // backslash before it.
      {"notepad.exe %1", true},
      {"iexplore.exe %1", true},
      {"C:\\browser\\run.bat %1", true},
      {".exe /x", true},
      {"C:\\x\\browser.ex", true},
      // Five characters or fewer are no command at all.
      {"a.exe", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsEditorCommand(c.command), c.editor) << c.command;
}

// The HTML classes of a machine, as a test sets them up.
struct HtmlClasses {
  const char* htmlClass;  // null: no ".html" key; "" with noValue: the key without a value
  const char* htmClass;
  const char* command;  // of whichever class the first found key names; null: none
  // Tells a key that exists without a value from a missing key. The difference matters: the
  // existing key ends the search, and ".htm" is not asked.
  bool htmlKeyWithoutValue = false;
};

void Install(FakeRegistry& registry, const HtmlClasses& classes) {
  if (classes.htmlKeyWithoutValue) registry.AddKey(kClasses, ".html");
  if (classes.htmlClass) registry.SetDefault(kClasses, ".html", classes.htmlClass);
  if (classes.htmClass) registry.SetDefault(kClasses, ".htm", classes.htmClass);
  if (classes.command) {
    // The command goes under both class names, so this helper can't give the two classes different
    // commands. A test that needs that fills the registry itself.
    for (const char* name : {classes.htmlClass, classes.htmClass}) {
      if (name)
        registry.SetDefault(kClasses, std::string(name) + "\\shell\\open\\command",
                            classes.command);
    }
  }
}

// The viewer is needed when neither extension has a key, or when the class found opens with an
// editor. Once a key is found, failing to get further means no viewer: no class name, no open
// command, or a command too short to judge all give false. That is the opposite of finding no key
// at all.
TEST(IsViewerNeeded, FollowsTheHtmlClassToItsOpenCommand) {
  // The two lengths stand on either side of the limit: 255 characters can still be read and lead
  // to notepad, 256 can't, and the same command then has no effect.
  const std::string longClass(255, 'c');
  const std::string tooLongClass(256, 'c');
  struct Case {
    const char* what;
    HtmlClasses classes;
    bool needed;
  } cases[] = {
      {"no HTML class at all", {nullptr, nullptr, nullptr}, true},
      {".html opens with notepad", {"htmlfile", nullptr, kNotepad}, true},
      {".html opens with a browser", {"htmlfile", nullptr, kBrowser}, false},
      {"only .htm, with notepad", {nullptr, "htmfile", kNotepad}, true},
      {"only .htm, with a browser", {nullptr, "htmfile", kBrowser}, false},
      {".html without a class name", {nullptr, "htmfile", kNotepad, true}, false},
      {"a class without an open command", {"htmlfile", nullptr, nullptr}, false},
      {"an open command of five characters", {"htmlfile", nullptr, "a.exe"}, false},
      {"an open command without a program name", {"htmlfile", nullptr, "notepad.exe %1"}, true},
      {"a class name of 255 characters", {longClass.c_str(), nullptr, kNotepad}, true},
      {"a class name too long to read", {tooLongClass.c_str(), nullptr, kNotepad}, false},
  };
  for (const Case& c : cases) {
    FakeRegistry registry;
    Install(registry, c.classes);
    // Declared after the fake it refers to, so it is destroyed before it. Keep this order wherever
    // a seam is set.
    ScopedSeam<Registry> seam(registry);
    EXPECT_EQ(IsViewerNeeded(), c.needed) << c.what;
  }

  // ".html" comes first: its class decides even when ".htm" names another.
  FakeRegistry registry;
  // The two classes disagree here on purpose: browser for ".html", notepad for ".htm". Asking
  // ".htm" first would give true.
  registry.SetDefault(kClasses, ".html", "htmlfile");
  registry.SetDefault(kClasses, "htmlfile\\shell\\open\\command", kBrowser);
  registry.SetDefault(kClasses, ".htm", "htmfile");
  registry.SetDefault(kClasses, "htmfile\\shell\\open\\command", kNotepad);
  ScopedSeam<Registry> seam(registry);
  EXPECT_FALSE(IsViewerNeeded());
}

TEST(MakeTargetAbsolute, JoinsWhatNamesNoDriveAndNoRoot) {
  const std::string base = "D:\\english\\EPOC\\";
  struct Case {
    std::string target;
    std::string expected;
  } cases[] = {
      {"docs\\a.htm", base + "docs\\a.htm"},
      {".\\docs\\a.htm", base + ".\\docs\\a.htm"},
      {"a", base + "a"},
      {"", base},
      {"C:\\docs\\a.htm", "C:\\docs\\a.htm"},
      {"c:a.htm", "c:a.htm"},
      {"\\docs\\a.htm", "\\docs\\a.htm"},
      {"\\\\server\\share\\a.htm", "\\\\server\\share\\a.htm"},
      {"HTTP:\\\\WWW.EXAMPLE.COM\\A.HTM", base + "HTTP:\\\\WWW.EXAMPLE.COM\\A.HTM"},
      {"mailto:info@example.com", base + "mailto:info@example.com"},
  };
  for (const Case& c : cases) {
    std::string target = c.target;
    MakeTargetAbsolute(target, base);
    EXPECT_EQ(target, c.expected) << c.target;
  }
}

// The viewer's path sets the number of steps up: "C:\cd\rsc\pagelook.exe" has three backslashes,
// so two "..\" go in front. They are added even before a full path with a drive. A target that
// starts with a backslash gets none, and a leading ".\" gives way to the steps, so ".\docs\a.htm"
// becomes "..\docs\a.htm" with one step. Quotes come last and enclose the steps as well.
TEST(PrepareViewerTarget, LeadsUpOneFolderPerBackslashButTheFirstAndQuotesSpaces) {
  struct Case {
    std::string target;
    std::string viewer;
    std::string expected;
  } cases[] = {
      {"D:\\english\\EPOC\\docs\\a.htm", "D:\\rsc\\pagelook.exe",
       "..\\D:\\english\\EPOC\\docs\\a.htm"},
      {"C:\\cd\\english\\EPOC\\a.htm", "C:\\cd\\rsc\\pagelook.exe",
       "..\\..\\C:\\cd\\english\\EPOC\\a.htm"},
      {"a.htm", "C:\\a\\b\\c\\d\\pagelook.exe", "..\\..\\..\\..\\a.htm"},
      {".\\docs\\a.htm", "D:\\rsc\\pagelook.exe", "..\\docs\\a.htm"},
      {"\\docs\\a.htm", "D:\\rsc\\pagelook.exe", "\\docs\\a.htm"},
      {"D:\\my docs\\a.htm", "D:\\rsc\\pagelook.exe", "\"..\\D:\\my docs\\a.htm\""},
      {"\\my docs\\a.htm", "D:\\rsc\\pagelook.exe", "\"\\my docs\\a.htm\""},
      // One backslash or none: nothing to lead up from.
      {"D:\\docs\\a.htm", "\\pagelook.exe", "D:\\docs\\a.htm"},
      {".\\a.htm", "pagelook.exe", ".\\a.htm"},
      {"my docs\\a.htm", "pagelook.exe", "\"my docs\\a.htm\""},
  };
  for (const Case& c : cases) {
    std::string target = c.target;
    PrepareViewerTarget(target, c.viewer);
    EXPECT_EQ(target, c.expected) << c.target << " for " << c.viewer;
  }
}

// Compared for equality below, so one flag more or fewer in the call fails the test.
constexpr unsigned kCanonFlags = URLCANON_ESCAPE_SPACES_ONLY | URLCANON_DONT_ESCAPE_EXTRA_INFO;

// Three ways are told apart. Without a trigger character the target stays and shlwapi's version
// isn't even asked. With one, a missing shlwapi or a major version below 5 leads to the program's
// own escaping, which also turns backslashes: "C:\my docs\a.htm" becomes "C:/my%20docs/a.htm".
// From 5.0 on UrlCanonicalizeA does the work, and if it fails or gives an empty text the target is
// kept unescaped. The answer "x" in some rows is a marker that would show up in the target if the
// call were made by mistake.
TEST(PrepareShellTarget, EscapesOnlyTargetsWithATrigger) {
  struct Case {
    const char* what;
    std::string target;
    DllVersionQuery shlwapi;
    uint32_t major, minor;
    bool canonicalSucceeds;
    std::string canonical;
    std::string expected;
    bool canonicalised;  // UrlCanonicalizeA was asked
  } cases[] = {
      {"no trigger", "http://www.example.com/a.htm?x=1", DllVersionQuery::kOk, 6, 0, true, "x",
       "http://www.example.com/a.htm?x=1", false},
      {"a backslash triggers nothing", "C:\\docs\\a.htm", DllVersionQuery::kNoLibrary, 0, 0, false,
       "", "C:\\docs\\a.htm", false},
      {"no shlwapi", "http://x/a b", DllVersionQuery::kNoLibrary, 0, 0, false, "", "http://x/a%20b",
       false},
      {"shlwapi 4.72", "C:\\my docs\\a.htm", DllVersionQuery::kOk, 4, 72, true, "x",
       "C:/my%20docs/a.htm", false},
      {"an apostrophe triggers but stays", "it's.htm", DllVersionQuery::kOk, 4, 71, true, "x",
       "it's.htm", false},
      {"shlwapi 5.0", "http://x/a b", DllVersionQuery::kOk, 5, 0, true, "http://x/a%20b",
       "http://x/a%20b", true},
      {"shlwapi 6.0, a local path", "C:\\my docs\\a.htm", DllVersionQuery::kOk, 6, 0, true,
       "file:///C:/my%20docs/a.htm", "file:///C:/my%20docs/a.htm", true},
      {"canonicalising fails", "http://x/a b", DllVersionQuery::kOk, 6, 0, false, "",
       "http://x/a b", true},
      {"canonicalising gives nothing", "http://x/a b", DllVersionQuery::kOk, 6, 0, true, "",
       "http://x/a b", true},
  };
  for (const Case& c : cases) {
    RecordingShell shell;
    shell.versionAnswer = c.shlwapi;
    shell.version = DllVersionInfo{c.major, c.minor, 0, 1};
    shell.canonicalSucceeds = c.canonicalSucceeds;
    shell.canonicalResult = c.canonical;
    ScopedSeam<Shell> seam(shell);
    std::string target = c.target;
    PrepareShellTarget(target);
    EXPECT_EQ(target, c.expected) << c.what;
    if (c.canonicalised) {
      // An ASSERT, because the lines after it read the first element.
      ASSERT_EQ(shell.canonicalizations.size(), 1u) << c.what;
      EXPECT_EQ(shell.canonicalizations[0].url, c.target) << c.what;
      EXPECT_EQ(shell.canonicalizations[0].bufferSize, 2 * c.target.size()) << c.what;
      EXPECT_EQ(shell.canonicalizations[0].flags, kCanonFlags) << c.what;
    } else {
      EXPECT_TRUE(shell.canonicalizations.empty()) << c.what;
    }
    const bool asked = !shell.versionQueries.empty();
    // Ties the version question to the trigger: asked for each target that has one, and for no
    // other.
    EXPECT_EQ(asked, HasUrlTrigger(c.target)) << c.what;
    if (asked) {
      EXPECT_EQ(shell.versionQueries[0], "shlwapi.dll");
    }
  }
}

// What the ".htm" class opens with in a launcher row. kNone leaves the registry empty, which calls
// for the viewer just as kNotepad does.
enum class Handler { kNone, kNotepad, kBrowser };

// Follows a target through the whole chain. With notepad as handler "docs/a.htm" turns into
// "docs\a.htm", is joined to "D:\english\EPOC\docs\a.htm" and goes to the viewer as the parameter
// "..\D:\english\EPOC\docs\a.htm". With a browser the joined path itself is the file the shell
// opens. URLs go to the shell whatever the handler, and without a viewer or a base folder the
// target isn't rewritten at all. Escaping belongs to the shell's way only; for the viewer a space
// leads to quotes.
TEST(CDocumentLauncher, OpensWithTheViewerOrTheShell) {
  const std::string viewer = "D:\\rsc\\pagelook.exe";
  const std::string base = "D:\\english\\EPOC\\";
  struct Case {
    const char* what;
    std::string target, viewer, base;
    Handler handler;
    uint32_t shlwapiMajor;  // 0: no shlwapi
    std::string file;
    const char* parameters;  // null: none
  } cases[] = {
      {"a relative document with forward slashes", "docs/a.htm", viewer, base, Handler::kBrowser, 6,
       base + "docs\\a.htm", nullptr},
      {"the same with notepad as handler", "docs/a.htm", viewer, base, Handler::kNotepad, 6, viewer,
       "..\\D:\\english\\EPOC\\docs\\a.htm"},
      {"the same without an HTML class", "docs/a.htm", viewer, base, Handler::kNone, 6, viewer,
       "..\\D:\\english\\EPOC\\docs\\a.htm"},
      {"a viewer deeper down", "docs/a.htm", "C:\\cd\\rsc\\pagelook.exe", "C:\\cd\\english\\EPOC\\",
       Handler::kNotepad, 6, "C:\\cd\\rsc\\pagelook.exe",
       "..\\..\\C:\\cd\\english\\EPOC\\docs\\a.htm"},
      {"capitals that look like a URL", "HTTP://WWW.EXAMPLE.COM/A.HTM", viewer, base,
       Handler::kNotepad, 6, viewer, "..\\D:\\english\\EPOC\\HTTP:\\\\WWW.EXAMPLE.COM\\A.HTM"},
      {"capitals that look like a URL, browser", "HTTP://WWW.EXAMPLE.COM/A.HTM", viewer, base,
       Handler::kBrowser, 6, base + "HTTP:\\\\WWW.EXAMPLE.COM\\A.HTM", nullptr},
      {"mailto: without slashes", "mailto:info@example.com", viewer, base, Handler::kNotepad, 6,
       viewer, "..\\D:\\english\\EPOC\\mailto:info@example.com"},
      {"a web address", "http://www.example.com/a.htm", viewer, base, Handler::kNotepad, 6,
       "http://www.example.com/a.htm", nullptr},
      {"a mail address", "mailto://info@example.com", viewer, base, Handler::kNone, 6,
       "mailto://info@example.com", nullptr},
      {"a web address with a space", "http://www.example.com/a b.htm", viewer, base, Handler::kNone,
       6, "canonical", nullptr},
      {"the registration page", "http://www.example.com/register?p=1", "", "", Handler::kNone, 6,
       "http://www.example.com/register?p=1", nullptr},
      {"no viewer: file:// stays", "file://docs/a.htm", "", base, Handler::kNone, 6,
       "file://docs/a.htm", nullptr},
      {"no base folder: nothing is rewritten", "docs/a.htm", viewer, "", Handler::kNone, 6,
       "docs/a.htm", nullptr},
      {"a file:// document", "file://C|/docs/a.htm", viewer, base, Handler::kBrowser, 6,
       "C:\\docs\\a.htm", nullptr},
      {"a target with a space, notepad", "docs/my page.htm", viewer, base, Handler::kNotepad, 6,
       viewer, "\"..\\D:\\english\\EPOC\\docs\\my page.htm\""},
      {"a target with a space, browser", "docs/my page.htm", viewer, base, Handler::kBrowser, 6,
       "canonical", nullptr},
      {"a target with a space, old shlwapi", "docs/my page.htm", viewer, base, Handler::kBrowser, 4,
       "D:/english/EPOC/docs/my%20page.htm", nullptr},
  };
  for (const Case& c : cases) {
    FakeRegistry registry;
    // Only ".htm" is registered, so the launcher gets its answer after finding no ".html" key.
    if (c.handler != Handler::kNone) {
      registry.SetDefault(kClasses, ".htm", "htmfile");
      registry.SetDefault(kClasses, "htmfile\\shell\\open\\command",
                          c.handler == Handler::kNotepad ? kNotepad : kBrowser);
    }
    RecordingShell shell;
    shell.versionAnswer = c.shlwapiMajor ? DllVersionQuery::kOk : DllVersionQuery::kNoLibrary;
    shell.version = DllVersionInfo{c.shlwapiMajor, 0, 0, 1};
    shell.canonicalSucceeds = true;
    // A text no row could produce otherwise: where it is expected as the file, the target must
    // have gone through UrlCanonicalizeA.
    shell.canonicalResult = "canonical";
    ScopedSeam<Registry> registrySeam(registry);
    ScopedSeam<Shell> shellSeam(shell);

    CDocumentLauncher launcher(nullptr, c.target, c.viewer, c.base);
    launcher.Open();
    ASSERT_EQ(shell.calls.size(), 1u) << c.what;
    const ShellCall& call = shell.calls[0];
    EXPECT_EQ(call.owner, nullptr) << c.what;
    EXPECT_EQ(call.verb, "open") << c.what;
    EXPECT_EQ(call.file, c.file) << c.what;
    // Having no parameters is kept apart from having empty ones, so it is checked before the text
    // is compared.
    EXPECT_EQ(call.hasParameters, c.parameters != nullptr) << c.what;
    if (c.parameters) {
      EXPECT_EQ(call.parameters, c.parameters) << c.what;
    }
    EXPECT_FALSE(call.hasFolder) << c.what;
    EXPECT_EQ(call.show, SHOW_NORMAL) << c.what;
    // The target ends as what was handed over.
    EXPECT_EQ(launcher.m_strTarget, c.parameters ? c.parameters : c.file) << c.what;
  }
}

// One call for each way out: the URL goes straight to the shell, and the document goes to the
// viewer because the registry is empty. Both must carry the owner.
TEST(CDocumentLauncher, PassesItsOwnerToTheShell) {
  RecordingShell shell;
  ScopedSeam<Shell> seam(shell);
  FakeRegistry registry;
  ScopedSeam<Registry> registrySeam(registry);
  // Only the address matters: it serves as a window handle that can be recognised in the recorded
  // calls.
  int window = 0;
  CDocumentLauncher(&window, "http://www.example.com/", "", "").Open();
  CDocumentLauncher(&window, "a.htm", "D:\\rsc\\pagelook.exe", "D:\\e\\").Open();
  ASSERT_EQ(shell.calls.size(), 2u);
  EXPECT_EQ(shell.calls[0].owner, &window);
  EXPECT_EQ(shell.calls[1].owner, &window);
  EXPECT_EQ(shell.calls[1].file, "D:\\rsc\\pagelook.exe");
}

}  // namespace
