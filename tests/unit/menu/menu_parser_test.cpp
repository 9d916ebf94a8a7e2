/*
 * Feeds small menu scripts to the parser and compares the resulting menus, options, error codes,
 * messages and echoed lines with literal expectations. Many tests go through ParseScriptText,
 * which hands back a ParseOutcome holding the script, the recorded messages, the echo and the
 * failure details; tests that need their own folder, message boxes, clock or progress window call
 * ParseMenuScript directly with those services swapped in by ScopedSeam objects. The
 * ParseWithProgress fixture also sets a global configuration and caption before each test and
 * resets them afterwards. The last tests run ReloadMenuScript, which parses the file behind an
 * existing script again and replaces that script on success.
 */
#include "menu/menu_parser.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "resources/resource_config.h"
#include "support/parse_outcome.h"

namespace {

// The counts in the text have to agree with its content: 2 menus in the header and two MENU lines,
// then 5 and 2 choices followed by as many options. Changing an option therefore means changing
// the number on its MENU line too. The line after END is no keyword, so the parse would fail if it
// were read.
const char kFullScript[] =
    "; the demo distribution\n"
    "PALM\n"
    "2\n"
    "Demo Suite\n"
    "1.0\n"
    "http://example.com/reg\n"
    "MENU 0 5 RADIOBUTTONS\n"
    "TOPTEXT\n"
    "Pick one.\n"
    "*\n"
    "MENUOPTION\n"
    "Games\n"
    "1\n"
    "AUTOMENUOPTION\n"
    "Everything\n"
    "  1  \n"
    "HTMLOPTION\n"
    "Read me\n"
    "docs/readme.htm\n"
    "EXEOPTION\n"
    "Tool\n"
    "tool.exe /s\n"
    "copyright: tool.txt\n"
    "QUIT\n"
    "Leave\n"
    "MENU 1 2 CHECK palm games\n"
    "TITLE\n"
    "Games\n"
    "*\n"
    "VERSION\n"
    "2.0 beta\n"
    "*\n"
    "BOTTOMTEXT\n"
    "*\n"
    "INSTALLOPTION\n"
    "Chess\n"
    "chess\n"
    "I\n"
    "Go\n"
    "go\n"
    "END\n"
    "this is never read\n";

// The two menus differ on purpose: the first relies on defaults taken from the header, the second
// overrides title, version and package folder. Between them they cover both forms of each choice.
TEST(ParseMenuScript, BuildsTheWholeModel) {
  const ParseOutcome out = ParseScriptText(kFullScript);
  ASSERT_EQ(out.result, PARSE_OK) << out.message();
  EXPECT_TRUE(out.messages.empty());
  ASSERT_EQ(out.script->menus.size(), 2u);

  // Header values are repeated in each menu record, so a menu can be used without going back to
  // the script object.
  for (int m = 0; m < 2; ++m) {
    const Menu& menu = out.menu(m);
    EXPECT_EQ(menu.index, m);
    EXPECT_EQ(menu.menuCount, 2);
    EXPECT_EQ(*menu.scriptFolder, out.folder);
    EXPECT_EQ(*menu.deviceName, "PALM");
    EXPECT_EQ(menu.deviceCode, DEVICE_PALM);
    EXPECT_EQ(*menu.registrationUrl, "http://example.com/reg");
    EXPECT_EQ(menu.autoRun, 0);
  }

  const Menu& first = out.menu(0);
  EXPECT_EQ(first.style, MENU_RADIO);
  EXPECT_EQ(*first.title, "Demo Suite");
  // Menu 0 has no TITLE or VERSION block, so the application name and version of the header stand
  // in for them.
  EXPECT_EQ(*first.version, "1.0");
  EXPECT_EQ(*first.topText, "Pick one.");
  EXPECT_FALSE(first.bottomText.has_value());
  // The MENU line of menu 0 names no folder after its style word, and the device name fills the
  // gap.
  EXPECT_EQ(*first.packageFolder, "PALM");
  ASSERT_EQ(first.optionCount, 5);
  // One zero per option: 5 choices on the MENU line give a vector of five.
  EXPECT_EQ(*first.selected, std::vector<int32_t>(5, 0));

  struct Expected {
    int32_t kind;
    const char* label;
    const char* file;
    const char* copyright;
    int32_t target;
    uint8_t autoRun;
  } expected[] = {
      {OPTION_MENU, "Games", nullptr, nullptr, 1, 0},
      {OPTION_MENU, "Everything", nullptr, nullptr, 1, 1},
      {OPTION_HTML, "Read me", "docs/readme.htm", nullptr, 0, 0},
      {OPTION_EXE, "Tool", "tool.exe /s", "tool.txt", 0, 0},
      {OPTION_QUIT, "Leave", nullptr, nullptr, 0, 0},
  };
  // The second option gives its target as "  1  ", so a match with 1 also shows that blanks around
  // an operand are dropped. Its AUTO keyword changes only the autoRun flag; the kind stays
  // OPTION_MENU.
  for (int i = 0; i < 5; ++i) {
    const MenuOption& option = out.option(0, i);
    SCOPED_TRACE(i);
    EXPECT_EQ(option.kind, expected[i].kind);
    EXPECT_EQ(*option.label, expected[i].label);
    EXPECT_EQ(option.file.has_value(), expected[i].file != nullptr);
    if (expected[i].file) {
      EXPECT_EQ(*option.file, expected[i].file);
    }
    EXPECT_EQ(option.copyrightFile.has_value(), expected[i].copyright != nullptr);
    if (expected[i].copyright) {
      EXPECT_EQ(*option.copyrightFile, expected[i].copyright);
    }
    EXPECT_EQ(option.targetMenu, expected[i].target);
    EXPECT_EQ(option.autoRun, expected[i].autoRun);
  }

  const Menu& second = out.menu(1);
  EXPECT_EQ(second.style, MENU_CHECK);
  EXPECT_EQ(*second.title, "Games");
  EXPECT_EQ(*second.version, "2.0 beta");
  EXPECT_EQ(*second.bottomText, "");  // a block without lines is an empty text
  // Absent, unlike the bottom text above: no TOPTEXT keyword occurs in this menu, whereas
  // BOTTOMTEXT occurs with no lines before its "*".
  EXPECT_FALSE(second.topText.has_value());
  EXPECT_EQ(*second.packageFolder, "palm games");
  ASSERT_EQ(second.optionCount, 2);
  // INSTALLOPTION becomes the install kind of the script's device, here Palm. The option after it
  // uses the short keyword I, which takes the same label and file operands.
  EXPECT_EQ(out.option(1, 0).kind, OPTION_INSTALL_PALM);
  EXPECT_EQ(*out.option(1, 1).label, "Go");
  EXPECT_EQ(*out.option(1, 1).file, "go");
}

TEST(ParseMenuScript, TakesTheDeviceCodeFromTheFirstLine) {
  struct Case {
    const char* file;
    const char* line;
    int32_t code;
  } cases[] = {{"EPOC.mnu", "EPOC", DEVICE_EPOC},
               {"N9210.mnu", "N9210", DEVICE_N9210},
               {"POCKETPC.mnu", "POCKETPC", DEVICE_POCKETPC},
               {"PALM.mnu", "PALM", DEVICE_PALM}};
  for (const Case& c : cases) {
    const ParseOutcome out = ParseScriptText(
        std::string(c.line) + "\n1\nApp\n1\n-\nMENU 0 1\nI\nx\ny\nEND\n", false, c.file);
    ASSERT_EQ(out.result, PARSE_OK) << c.file << ": " << out.message();
    EXPECT_EQ(out.menu(0).deviceCode, c.code);
    EXPECT_EQ(out.option(0, 0).kind, c.code);
    // With nothing after "MENU 0 1", the package folder falls back to the device name.
    EXPECT_EQ(*out.menu(0).packageFolder, c.line);
  }
}

// One broken script with the single message and code it must give. Codes are written as numbers,
// so renumbering an error constant makes the test fail.
struct FailureCase {
  const char* name;
  std::string content;
  const char* message;
  int32_t code;
  bool headerOnly = false;
};

// Several causes share a code, for instance -3 for a bad menu number and for a bad number of
// choices, so both the code and the text are compared.
TEST(ParseMenuScript, ReportsEveryFailureWithItsMessageAndCode) {
  const std::string h1 = PalmHeader(1);
  const std::string h2 = PalmHeader(2);
  // Some cases pin down an order or a boundary. Options are counted before SWITCHTO opens its
  // file, so x.mnu is never reported as missing. In the text case 600 + 1 line feed + 423 = 1024
  // bytes, over the limit. Inside an unclosed TITLE block END is plain text, so the parser runs on
  // to the end of the file. In header-only mode one menu record is kept, so menu number 1 is out
  // of range although the header announces 12.
  const FailureCase cases[] = {
      {"empty file", "; only a comment\n\n", "Device name expected", -31},
      {"other platform's name", "EPOC\n1\n", "Wrong device name specified", -31},
      {"name in small letters", "palm\n1\n", "Wrong device name specified", -31},
      {"longer device name", "PALMTOP\n1\n", "Unknown device name", -30},
      {"no menu count", "PALM\n", "Nr of menu's expected", -32},
      {"zero menus", "PALM\n0\n", "Weird nr of menu's specified", -33},
      {"1000 menus", "PALM\n1000\n", "Weird nr of menu's specified", -33},
      {"no count digits", "PALM\nmany\n", "Weird nr of menu's specified", -33},
      {"no application name", "PALM\n1\n", "Application name expected", -31},
      {"no version", "PALM\n1\nApp\n", "Version number expected", -31},
      {"no registration", "PALM\n1\nApp\n1.0\n", "Registration URL expected", -31},
      {"no body", h1, "Unexpected end of file", -95},
      {"no END", h1 + "MENU 0 1\nQUIT\nbye\n", "Unexpected end of file", -95},
      {"missing switch file", h1 + "SWITCHTO nowhere.mnu\n", "additional menu file is not found",
       -1},
      {"menu number too high", h1 + "MENU 1 1\n", "BAD MENU NUMBER", -3},
      {"negative menu number", h1 + "MENU -1 1\n", "BAD MENU NUMBER", -3},
      {"no choices", h1 + "MENU 0\n", "BAD NRCHOICES NUMBER", -3},
      {"9999 choices", h1 + "MENU 0 9999\n", "BAD NRCHOICES NUMBER", -3},
      {"body without MENU", h1 + "QUIT\n", "MENU or SWITCHTO expected", -2},
      {"MENU without its blank", h1 + "MENU\n", "MENU or SWITCHTO expected", -2},
      {"unknown keyword", h1 + "MENU 0 1\nOPTION\n", "Unknown menu keyword", -4},
      {"label missing", h1 + "MENU 0 1\nHTMLOPTION\n; nothing\n", "Unexpected end of option", -9},
      {"quit label missing", h1 + "MENU 0 1\nQUIT\n", "Unexpected end of option", -9},
      {"file missing", h1 + "MENU 0 1\nINSTALLOPTION\nChess\n", "Unexpected end of option", -10},
      {"too few options at END", h1 + "MENU 0 2\nQUIT\nbye\nEND\n", "Bad nr of options in mneu",
       -97},
      {"too few options at MENU", h2 + "MENU 0 2\nQUIT\nbye\nMENU 1 1\n",
       "Bad nr of options in mneu", -97},
      {"too few options at SWITCHTO", h1 + "MENU 0 2\nQUIT\nbye\nSWITCHTO x.mnu\n",
       "Bad nr of options in mneu", -97},
      {"a menu missing at END", h2 + "MENU 0 1\nQUIT\nbye\nEND\n", "Bad nr of menu's found", -91},
      {"text too long",
       h1 + "MENU 0 1\nTOPTEXT\n" + std::string(600, 'a') + "\n" + std::string(423, 'b') + "\n",
       "Buffer too long", -6},
      {"unclosed text block", h1 + "MENU 0 1\nTITLE\nEND\n", "Unexpected end of file", -95},
      {"header-only: no MENU", h1 + "SWITCHTO missing.mnu\n", "additional menu file is not found",
       -1, true},
      {"header-only: second menu first", PalmHeader(12) + "MENU 1 4\n", "BAD MENU NUMBER", -3,
       true},
  };
  for (const FailureCase& c : cases) {
    const ParseOutcome out = ParseScriptText(c.content, c.headerOnly);
    EXPECT_EQ(out.result, c.code) << c.name;
    // Exactly one message per failure. This has to be an ASSERT, because the next lines index the
    // first message.
    ASSERT_EQ(out.messages.size(), 1u) << c.name;
    EXPECT_EQ(out.messages[0].text, c.message) << c.name;
    EXPECT_EQ(out.messages[0].style, BOX_OK | BOX_ICONWARNING) << c.name;
  }
}

// An absent file and a folder bearing a script's name fail alike: same code, same message and a
// nonzero system error. The line stays 0 because no line was read, and the script pointer stays
// null.
TEST(ParseMenuScript, ReportsAFileThatCannotBeRead) {
  TempFolder folder;
  RecordingMessageBoxes boxes;
  ScopedSeam<MessageBoxes> useBoxes(boxes);
  std::unique_ptr<MenuScript> script;
  ScriptFailure failure;
  EXPECT_EQ(ParseMenuScript(folder.Join("PALM.mnu"), script, false, false, &failure),
            PARSE_ERR_FILE);
  EXPECT_EQ(script, nullptr);
  EXPECT_EQ(failure.path, folder.Join("PALM.mnu"));
  EXPECT_NE(failure.systemError, 0);
  EXPECT_EQ(failure.line, 0);
  folder.MakeSubfolder("EPOC.mnu");  // a folder is not a script either
  // Cleared so that the second call has to fill in the details itself; values left from the first
  // call would satisfy the checks below.
  failure = ScriptFailure();
  EXPECT_EQ(ParseMenuScript(folder.Join("EPOC.mnu"), script, false, false, &failure),
            PARSE_ERR_FILE);
  EXPECT_NE(failure.systemError, 0);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text, "Could not read menu file");
  EXPECT_EQ(failure.message, "Could not read menu file");
}

// Lines counted as an editor counts them, comments and blank lines included,
// in the file where the fault lies.
TEST(ParseMenuScript, TellsTheFileAndLineOfAFailure) {
  const std::string h1 = "; demo\n" + PalmHeader(1) + "\n";  // 7 lines
  // The file names are relative to the outcome's folder. An empty switchFile means that the
  // failure must carry no switch path; it is set only when SWITCHTO names a file that does not
  // exist, and the main path then still points at the file holding that SWITCHTO line.
  struct Case {
    const char* name;
    std::string content;
    int line;
    const char* file;
    const char* switchFile;
  } cases[] = {
      {"keyword after a comment", h1 + "MENU 0 1\n; note\nOPTION\n", 10, "PALM.mnu", ""},
      {"a MENU line handled again", "PALM\n2\nA\n1\n-\nMENU 0 1\nQUIT\nq\n\nMENU 5 1\n", 10,
       "PALM.mnu", ""},
      {"a line given back after a program", h1 + "MENU 0 2\nEXEOPTION\nTool\ntool.exe\nNONSENSE\n",
       12, "PALM.mnu", ""},
      {"the rest of a line over 1023 bytes",
       h1 + "MENU 0 1\nQUIT\n" + std::string(1500, 'x') + "\nEND\n", 10, "PALM.mnu", ""},
      {"the device line", "\n\nEPOC\n", 3, "PALM.mnu", ""},
      {"the menu count", "PALM\n; count\n0\n", 3, "PALM.mnu", ""},
      {"the end of the file", h1, 0, "PALM.mnu", ""},
      {"the end of an option", h1 + "MENU 0 1\nQUIT\n", 0, "PALM.mnu", ""},
      {"in the file switched to", h1 + "SWITCHTO more.mnu\n", 3, "more.mnu", ""},
      {"a switch to nothing", h1 + "MENU 0 1\nQUIT\nq\nSWITCHTO gone.mnu\n", 11, "PALM.mnu",
       "gone.mnu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParseOutcome out =
        ParseScriptText(c.content, false, "PALM.mnu", {{"more.mnu", "MENU 0 1\n\nWHAT\n"}});
    // An ASSERT, since message() and the failure details describe a parse that went wrong.
    ASSERT_NE(out.result, PARSE_OK);
    EXPECT_EQ(out.failure.message, out.message());
    EXPECT_EQ(out.failure.line, c.line);
    EXPECT_EQ(out.failure.path, out.folder + "\\" + c.file);
    EXPECT_EQ(out.failure.switchPath, *c.switchFile ? out.folder + "\\" + c.switchFile : "");
    EXPECT_EQ(out.failure.systemError, 0);
  }
}

// Menus may come in any order, so number 2 is complete when menu 0 breaks off. The style of menu 0
// is already set from its MENU line, while its optionCount is 0 although the line announces 1: in
// a full parse the field counts options as they are read.
TEST(ParseMenuScript, KeepsThePartlyBuiltScriptAfterAFailure) {
  const ParseOutcome out =
      ParseScriptText(PalmHeader(3) + "MENU 2 1 RADIOBUTTONS\nQUIT\nbye\nMENU 0 1\nNONSENSE\n");
  EXPECT_EQ(out.result, PARSE_ERR_KEYWORD);
  ASSERT_NE(out.script, nullptr);
  ASSERT_EQ(out.script->menus.size(), 3u);
  EXPECT_EQ(out.menu(2).style, MENU_RADIO);
  EXPECT_EQ(out.menu(2).optionCount, 1);
  EXPECT_EQ(out.menu(0).style, MENU_CHECK);
  EXPECT_EQ(out.menu(0).optionCount, 0);
}

// Two stages of an incomplete header. Once the menu count is read the records exist but are blank,
// while a script that ends before the count leaves the pointer null.
TEST(ParseMenuScript, LeavesTheScriptUntouchedWhenTheHeaderFails) {
  const ParseOutcome out = ParseScriptText("PALM\n1\nApp\n");
  EXPECT_EQ(out.result, PARSE_ERR_HEADER);
  // The records exist once the menu count is read; the header copies are not in them yet.
  ASSERT_NE(out.script, nullptr);
  EXPECT_EQ(out.menu(0).style, 0);
  EXPECT_FALSE(out.menu(0).title.has_value());

  const ParseOutcome early = ParseScriptText("PALM\n");
  EXPECT_EQ(early.script, nullptr);
}

// Header-only mode stops at the first MENU line, even when a SWITCHTO has to be followed to find
// it. The 12 menus of the header shrink to one record with menuCount 1. Here optionCount is the
// announced 7, with no options or selection behind it, so a caller must not index options by
// optionCount in this mode.
TEST(ParseMenuScript, ReadsOnlyTheHeaderAndFirstMenuLineInHeaderOnlyMode) {
  const ParseOutcome out =
      ParseScriptText(PalmHeader(12) + "SWITCHTO more.mnu\n", true, "PALM.mnu",
                      {{"more.mnu", "MENU 0 7 RADIOBUTTONS english\nthis line is never read\n"}});
  ASSERT_EQ(out.result, PARSE_OK) << out.message();
  ASSERT_EQ(out.script->menus.size(), 1u);
  const Menu& menu = out.menu(0);
  EXPECT_EQ(menu.menuCount, 1);
  EXPECT_EQ(menu.optionCount, 7);
  EXPECT_FALSE(menu.options.has_value());
  EXPECT_FALSE(menu.selected.has_value());
  EXPECT_EQ(menu.style, MENU_RADIO);
  EXPECT_EQ(*menu.packageFolder, "english");
  EXPECT_EQ(*menu.title, "Demo Suite");
  // The echo proves where reading stopped: the line after MENU in more.mnu does not appear.
  EXPECT_EQ(out.echo, "[SWITCHTO more.mnu]\n[MENU 0 7 RADIOBUTTONS english]\n");
}

// The word after the number of choices is always taken as the style, even if it looks like a
// folder: "Files" is used up that way and the folder falls back to PALM. A word beginning with
// RADIOBUTTONS in any case selects radio buttons, other words give check boxes. In the last case
// "1x" reads as 1 and the style word ends at the first \xE9 byte, so the folder starts with that
// byte.
TEST(ParseMenuScript, SplitsTheMenuLineIntoNumberChoicesStyleAndFolder) {
  struct Case {
    const char* line;
    int32_t style;
    const char* folder;
  } cases[] = {
      {"MENU 0 1 RADIOBUTTONS", MENU_RADIO, "PALM"},
      {"menu   0   1   radiobuttonsXYZ  my folder", MENU_RADIO, "my folder"},
      {"MENU 0 1 Files", MENU_CHECK, "PALM"},
      {"MENU 0 1 CHECK English files", MENU_CHECK, "English files"},
      {"MENU 0 1", MENU_CHECK, "PALM"},
      {"MENU 0 1x RADIO\xE9t\xE9 dossier", MENU_CHECK, "\xE9t\xE9 dossier"},
  };
  for (const Case& c : cases) {
    const ParseOutcome out = ParseScriptText(PalmHeader(1) + c.line + "\nQUIT\nbye\nEND\n");
    ASSERT_EQ(out.result, PARSE_OK) << c.line << ": " << out.message();
    EXPECT_EQ(out.menu(0).style, c.style) << c.line;
    EXPECT_EQ(*out.menu(0).packageFolder, c.folder) << c.line;
  }
}

// A text block runs to a line holding "*"; until then a line such as "END is text here" is
// content. A second TOPTEXT replaces the first instead of adding to it.
TEST(ParseMenuScript, JoinsTextLinesWithLineFeedsSkippingCommentsAndBlanks) {
  const ParseOutcome out = ParseScriptText(PalmHeader(1) +
                                           "MENU 0 1\nTOPTEXT\n  first line  \n; comment\n\n"
                                           "second\n\t\nEND is text here\n*\n"
                                           "TOPTEXT\nreplaced\n*\nQUIT\nbye\nEND\n");
  ASSERT_EQ(out.result, PARSE_OK) << out.message();
  EXPECT_EQ(*out.menu(0).topText, "replaced");

  const ParseOutcome joined =
      ParseScriptText(PalmHeader(1) + "MENU 0 1\nBOTTOMTEXT\na\n;x\nb\n\nc\n*\nQUIT\nbye\nEND\n");
  EXPECT_EQ(*joined.menu(0).bottomText, "a\nb\nc");

  // 1022 bytes fit in the 1023-byte text; one more does not.
  const ParseOutcome fits =
      ParseScriptText(PalmHeader(1) + "MENU 0 1\nTITLE\n" + std::string(1000, 'x') + "\n" +
                      std::string(21, 'y') + "\n*\nQUIT\nbye\nEND\n");
  ASSERT_EQ(fits.result, PARSE_OK) << fits.message();
  // 1000 + 1 line feed + 21 = 1022: the feed between two lines counts towards the limit.
  EXPECT_EQ(fits.menu(0).title->size(), 1022u);
}

TEST(ParseMenuScript, ReadsTheOptionalCopyrightLineOfAProgram) {
  struct Case {
    const char* line;
    const char* copyright;  // null: none
  } cases[] = {
      {"copyright: lic.txt", "lic.txt"},
      {"COPYRIGHT   lic.txt", "lic.txt"},
      {"Copyright=lic two.txt", "lic two.txt"},
      {"copyright", nullptr},
      {"copyright:", nullptr},
  };
  for (const Case& c : cases) {
    const ParseOutcome out = ParseScriptText(
        PalmHeader(1) + "MENU 0 1\nEXEOPTION\nTool\ntool.exe\n" + c.line + "\nEND\n");
    ASSERT_EQ(out.result, PARSE_OK) << c.line << ": " << out.message();
    const MenuOption& option = out.option(0, 0);
    EXPECT_EQ(option.copyrightFile.has_value(), c.copyright != nullptr) << c.line;
    if (c.copyright) {
      EXPECT_EQ(*option.copyrightFile, c.copyright);
    }
  }

  // A line that is no copyright line is the menu's next line.
  const ParseOutcome next = ParseScriptText(PalmHeader(2) +
                                            "MENU 0 2\nEXEOPTION\nTool\ntool.exe\n; comment\n"
                                            "MENUOPTION\nMore\n1\nMENU 1 1\nQUIT\nbye\nEND\n");
  ASSERT_EQ(next.result, PARSE_OK) << next.message();
  // The lookahead skips the comment, finds MENUOPTION and gives it back, so it becomes the second
  // option. If it were dropped, "More" would be read as a keyword and the parse would fail.
  EXPECT_FALSE(next.option(0, 0).copyrightFile.has_value());
  EXPECT_EQ(next.option(0, 1).kind, OPTION_MENU);
  EXPECT_EQ(next.option(0, 1).targetMenu, 1);
}

// The file operand begins with MENU but is not handled as a keyword, because operands are taken as
// they come once an option has started.
TEST(ParseMenuScript, AcceptsCommentLinesBeforeEveryOperand) {
  const ParseOutcome out =
      ParseScriptText(PalmHeader(1) +
                      "MENU 0 1\nHTMLOPTION\n; before the label\n\n"
                      "  Page  \n;before the file\nMENU is a file name here\nEND\n");
  ASSERT_EQ(out.result, PARSE_OK) << out.message();
  EXPECT_EQ(*out.option(0, 0).label, "Page");
  EXPECT_EQ(*out.option(0, 0).file, "MENU is a file name here");
}

TEST(ParseMenuScript, ReadsButDoesNotStoreSurplusOptions) {
  const ParseOutcome out = ParseScriptText(
      PalmHeader(1) +
      "MENU 0 2\nQUIT\none\nQUIT\ntwo\nEXEOPTION\nthree\nthree.exe\ncopyright x\nEND\n");
  EXPECT_EQ(out.result, PARSE_ERR_OPTIONS);
  EXPECT_EQ(out.message(), "Bad nr of options in mneu");
  // Stays at the 2 stored options, so the index of a stored option is below optionCount even after
  // this failure.
  EXPECT_EQ(out.menu(0).optionCount, 2);
  EXPECT_EQ(*out.option(0, 1).label, "two");
  // The surplus option's operands were consumed: END was read as a keyword.
  EXPECT_NE(out.echo.find("[END]\n"), std::string::npos);
}

// The check at END compares the number of MENU lines with the header, not the distinct menu
// numbers, so two blocks for menu 0 satisfy a count of 2. The later block starts from scratch: the
// old top text and both old options are gone.
TEST(ParseMenuScript, LetsARepeatedMenuNumberReplaceTheEarlierBlock) {
  // Menu 1 is never introduced, menu 0 twice: the MENU lines still number two.
  const ParseOutcome out =
      ParseScriptText(PalmHeader(2) +
                      "MENU 0 2 RADIOBUTTONS first\nTOPTEXT\nold\n*\nQUIT\na\nQUIT\nb\n"
                      "MENU 0 1 CHECK second\nQUIT\nc\nEND\n");
  ASSERT_EQ(out.result, PARSE_OK) << out.message();
  const Menu& replaced = out.menu(0);
  EXPECT_EQ(replaced.style, MENU_CHECK);
  EXPECT_EQ(*replaced.packageFolder, "second");
  EXPECT_FALSE(replaced.topText.has_value());
  ASSERT_EQ(replaced.optionCount, 1);
  EXPECT_EQ(replaced.options->size(), 1u);
  EXPECT_EQ(*out.option(0, 0).label, "c");

  // A menu that no MENU line introduces still has its index, menu count, device and script folder,
  // as these are filled in for all records. Title, version, registration URL, package folder and
  // options come with the MENU line, so code that visits such a menu must test them before use.
  const Menu& missing = out.menu(1);
  EXPECT_EQ(missing.index, 1);
  EXPECT_EQ(missing.menuCount, 2);
  EXPECT_EQ(missing.deviceCode, DEVICE_PALM);
  EXPECT_EQ(*missing.deviceName, "PALM");
  EXPECT_EQ(*missing.scriptFolder, out.folder);
  EXPECT_EQ(missing.style, 0);
  EXPECT_FALSE(missing.title.has_value());
  EXPECT_FALSE(missing.version.has_value());
  EXPECT_FALSE(missing.packageFolder.has_value());
  EXPECT_FALSE(missing.registrationUrl.has_value());
  EXPECT_FALSE(missing.options.has_value());
  EXPECT_EQ(missing.optionCount, 0);
}

// Comments and operands such as "bye" are not echoed. "MENU 1 1" appears twice because it is
// handled first as the line that ends menu 0 and then again as the line that opens menu 1.
TEST(ParseMenuScript, EchoesEveryHandledLineAndThePendingLineTwice) {
  const ParseOutcome out = ParseScriptText(
      PalmHeader(2) + "MENU 0 1\n; comment\nQUIT\n  bye  \nMENU 1 1\nQUIT\nx\nEND\n");
  ASSERT_EQ(out.result, PARSE_OK) << out.message();
  EXPECT_EQ(out.echo, "[MENU 0 1]\n[QUIT]\n[MENU 1 1]\n[MENU 1 1]\n[QUIT]\n[END]\n");
}

// Shows its messages on the standard error stream, as the native build does.
class StderrBoxes : public MessageBoxes {
 public:
  int Show(const char* text, const char*, unsigned) override {
    std::fprintf(stderr, "%s\n", text);
    return ANSWER_OK;
  }
};

// Message and echo go to the same stream here, so one capture shows their order: the faulty line
// is echoed before the message about it.
TEST(ParseMenuScript, EchoesTheLinesBeforeTheMessage) {
  TempFolder folder;
  const std::string path = folder.Write("PALM.mnu", PalmHeader(1) + "MENU 0 1\nBROKEN\n");
  std::unique_ptr<MenuScript> script;
  StderrBoxes boxes;
  ScopedSeam<MessageBoxes> useBoxes(boxes);
  StderrCapture capture;
  EXPECT_EQ(ParseMenuScript(path, script, false, false), PARSE_ERR_KEYWORD);
  EXPECT_EQ(capture.Finish(), "[MENU 0 1]\n[BROKEN]\nUnknown menu keyword\n");
}

// SWITCHTO works in any case, drops blanks around the name and accepts a subfolder. The files it
// names carry no header of their own; menu numbers and the menu count run on across them, so the
// END in the third file closes all 3 menus.
TEST(ParseMenuScript, ContinuesInTheFilesNamedBySwitchto) {
  const ParseOutcome out = ParseScriptText(
      PalmHeader(3) + "MENU 0 1\nQUIT\na\nSWITCHTO  part2.mnu \n", false, "PALM.mnu",
      {{"part2.mnu", "; no header here\nMENU 1 1\nQUIT\nb\nswitchto sub\\part3.mnu\n"},
       {"sub\\part3.mnu", "MENU 2 1\nQUIT\nc\nEND\n"}});
  ASSERT_EQ(out.result, PARSE_OK) << out.message();
  EXPECT_EQ(*out.option(1, 0).label, "b");
  EXPECT_EQ(*out.option(2, 0).label, "c");
}

TEST(ParseMenuScript, RefusesUnreadableAndCircularSwitchtoFiles) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
  } cases[] = {
      {"a folder", {{"part.mnu\\inside.txt", "x"}}},
      {"a file naming itself", {{"part.mnu", "SWITCHTO part.mnu\n"}}},
      {"two files naming each other",
       {{"part.mnu", "MENU 0 1\nQUIT\na\nSWITCHTO other.mnu\n"},
        {"other.mnu", "SWITCHTO PART.MNU\n"}}},
  };
  for (const Case& c : cases) {
    const ParseOutcome out =
        ParseScriptText(PalmHeader(1) + "SWITCHTO part.mnu\n", false, "PALM.mnu", c.files);
    EXPECT_EQ(out.result, PARSE_ERR_FILE) << c.name;
    EXPECT_EQ(out.message(), "Could not read additional menu file") << c.name;
  }
}

// Both menus are complete, yet END is still required: reaching the end of the file is an error,
// though what was read remains available.
TEST(ParseMenuScript, ReportsAMissingEndAfterReadingAllMenus) {
  const ParseOutcome out =
      ParseScriptText(PalmHeader(2) + "MENU 0 1\nQUIT\na\nMENU 1 1\nQUIT\nb\n");
  EXPECT_EQ(out.result, PARSE_ERR_EOF);
  EXPECT_EQ(out.menu(1).optionCount, 1);
}

// With a progress window: updates at most every 500 ms, and Cancel stops the parse.
class ParseWithProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window text is taken from index 24, so the list needs at least 25 entries.
    config_.m_texts.assign(25, "");
    config_.m_texts[24] = "Reading the setup instructions...";
    RegisterConfig(&config_);
    g_strProgressCaption = "Demo Suite Setup";
  }
  void TearDown() override {
    RegisterConfig(nullptr);
    g_strProgressCaption.clear();
  }
  // Parses with the progress window switched on. The seams last only for this call, but the
  // recorders are fixture members, so tests can inspect messages and window calls afterwards. The
  // capture keeps the echoed lines out of the test output.
  int32_t Parse(const std::string& content) {
    const std::string path = folder_.Write("PALM.mnu", content);
    ScopedSeam<MessageBoxes> useBoxes(boxes_);
    ScopedSeam<Clock> useClock(clock_);
    ScopedSeam<ProgressWindows> useProgress(progress_);
    StderrCapture quiet;
    return ParseMenuScript(path, script_, false, true);
  }

  ResourceConfig config_;
  TempFolder folder_;
  RecordingMessageBoxes boxes_;
  FakeClock clock_;
  RecordingProgressWindows progress_;
  std::unique_ptr<MenuScript> script_;
};

// The smallest complete script with 3 menus. The progress tests depend on its exact number of
// lines, so an extra option here changes their expected counts.
std::string ThreeMenus() {
  return PalmHeader(3) + "MENU 0 1\nQUIT\na\nMENU 1 1\nQUIT\nb\nMENU 2 1\nQUIT\nc\nEND\n";
}

// The first pass updates the window without waiting for 500 ms; with a still clock no later pass
// is due, which leaves one position and one pump. The window is destroyed even in so short a run.
TEST_F(ParseWithProgress, UpdatesOnceWhenTimeStandsStill) {
  ASSERT_EQ(Parse(ThreeMenus()), PARSE_OK);
  EXPECT_EQ(progress_.created, 1);
  EXPECT_FALSE(progress_.lastHideCancel);
  EXPECT_EQ(progress_.lastTitle, "Demo Suite Setup");
  ASSERT_GE(progress_.calls.size(), 4u);
  EXPECT_EQ(progress_.calls[0].what, "text");
  EXPECT_EQ(progress_.calls[0].text, "Reading the setup instructions...");
  EXPECT_EQ(progress_.calls[0].a, 0);
  EXPECT_EQ(progress_.calls[0].b, 3);
  EXPECT_EQ(progress_.Count("pos"), 1);
  EXPECT_EQ(progress_.Count("pump"), 1);
  EXPECT_EQ(progress_.calls.back().what, "destroy");
}

TEST_F(ParseWithProgress, UpdatesEvery500Milliseconds) {
  clock_.step = 250;  // each pass of the loop reads the clock once
  ASSERT_EQ(Parse(ThreeMenus()), PARSE_OK);
  // Nine lines are handled; every second pass is 500 ms on. A pending MENU line
  // counts for the menu before it until it is handled.
  EXPECT_EQ(progress_.Count("pos"), 5);
  std::vector<int> positions;
  for (const ProgressCall& call : progress_.calls) {
    if (call.what == "pos") positions.push_back(call.a);
  }
  // Updates fall on passes 1, 3, 5, 7 and 9: MENU 0, the pending MENU 1, the QUIT of menu 1, MENU
  // 2 on its second handling, and END. The position is set before the line is handled, so pass 7
  // still shows 1.
  EXPECT_EQ(positions, (std::vector<int>{0, 0, 1, 1, 2}));
}

// At 500 ms a step each pass is due for an update, so the third pump comes on the third pass.
// Cancelling there stops the parse with a message, and the window is still destroyed.
TEST_F(ParseWithProgress, StopsWhenTheUserCancels) {
  clock_.step = 500;
  progress_.cancelAtPump = 3;
  EXPECT_EQ(Parse(ThreeMenus()), PARSE_ERR_INTERRUPTED);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, "User interruption");
  EXPECT_EQ(progress_.Count("pump"), 3);
  EXPECT_EQ(progress_.calls.back().what, "destroy");
}

TEST_F(ParseWithProgress, ReloadReadsTheScriptAgainInFull) {
  ASSERT_EQ(
      Parse(PalmHeader(3) +
            "MENU 0 1\nTITLE\nMy Title\n*\nQUIT\na\nMENU 1 1\nQUIT\nb\nMENU 2 1\nQUIT\nc\nEND\n"),
      PARSE_OK);
  // Start from a header-only copy, as the loader leaves it.
  std::unique_ptr<MenuScript> slot;
  {
    ScopedSeam<MessageBoxes> useBoxes(boxes_);
    StderrCapture quiet;
    ASSERT_EQ(ParseMenuScript(folder_.Join("PALM.mnu"), slot, true, false), PARSE_OK);
  }
  ASSERT_EQ(slot->menus.size(), 1u);
  // Emptied so that the caption checked below can only come from the reload.
  g_strProgressCaption.clear();
  {
    ScopedSeam<MessageBoxes> useBoxes(boxes_);
    ScopedSeam<ProgressWindows> useProgress(progress_);
    ScopedSeam<Clock> useClock(clock_);
    StderrCapture quiet;
    ASSERT_EQ(ReloadMenuScript(slot), PARSE_OK);
  }
  // The header-only title is the application name; the caption says so.
  EXPECT_EQ(g_strProgressCaption, "Demo Suite Setup");
  EXPECT_EQ(progress_.lastTitle, "Demo Suite Setup");
  ASSERT_EQ(slot->menus.size(), 3u);
  // The reload builds its caption from the old title, then reads the TITLE block that header-only
  // mode never reached. The slot now holds all 3 menus instead of one.
  EXPECT_EQ(*slot->menus[0].title, "My Title");
}

// The old script is replaced only after a successful parse, so a failed reload leaves the caller
// with the same object. Comparing the raw pointer rules out an equal copy.
TEST(ReloadMenuScript, KeepsTheOldScriptWhenTheFileIsGone) {
  ParseOutcome out = ParseScriptText(PalmHeader(1) + "MENU 0 1\nQUIT\na\nEND\n", true);
  ASSERT_EQ(out.result, PARSE_OK);
  // The folder was removed with the outcome's temporary folder.
  RecordingMessageBoxes boxes;
  ScopedSeam<MessageBoxes> useBoxes(boxes);
  MenuScript* before = out.script.get();
  EXPECT_EQ(ReloadMenuScript(out.script), PARSE_ERR_FILE);
  EXPECT_EQ(out.script.get(), before);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Could not read menu file");
}

}  // namespace
