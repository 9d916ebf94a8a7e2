/*
 * Plays whole wizard runs against menu scripts and compares everything the user would have seen,
 * in order, with an expected list. A test writes a script through WriteSuite, hands
 * WizardWalk::Run a list of answers, and then reads the recorder for pages, messages, installs and
 * opened documents, and the result for how the wizard ended. The lists are compared in full, so an
 * extra or missing step fails a test just as a wrong one does. One WizardWalk serves several runs
 * within a test, and its recorder and result are read before the next run begins.
 */
#include <gtest/gtest.h>

#include "support/wizard_recorder.h"
#include "support/wizard_scripts.h"

// The menu navigator walked by a scripted user: every move of its state table,
// the automatic menus, the history behind Back, and the faults of a script that
// leads nowhere.

namespace {

// The number after the page's kind depends on the place in the walk, not on the kind: the first
// menu and the registration page have 6, while menus reached from another menu and the summary
// have 7. A radio menu therefore appears with either number in the tests below.
const char kMenu0[] = "page radio-menu 6";
const char kGames[] = "page check-menu 7";
const char kSummary[] = "page summary 7";
const char kRegistration[] = "page registration 6";
const char kOpenRegistration[] = "open http://reg.example/palm||";
// The file comes as the script spells it, forward slash included, followed by the viewer and the
// folder of the script. The @ takes the place of the distribution folder, whose path is not fixed.
const char kManual[] = "open docs/manual.htm|@\\rsc\\pagelook.exe|@\\english\\PALM\\";
const char kNotes[] = "open notes.htm|@\\rsc\\pagelook.exe|@\\english\\PALM\\";
const char kChess[] = "install PALM|@\\english\\PALM\\chess";
const char kSolitaire[] = "install PALM|@\\english\\PALM\\solitaire";
const char kInvalid[] = "message Error.\nSetup instruction invalid.\nCannot run Setup.";

// A radio menu with one option of every kind, and a check menu behind it.
const char kSuite[] =
    "MENU 0 5 RADIOBUTTONS\nTOPTEXT\nWelcome\n*\n"
    "MENUOPTION\nGames\n1\n"
    "HTMLOPTION\nManual\ndocs/manual.htm\n"
    "INSTALLOPTION\nChess\nchess\n"
    "EXEOPTION\nTool\ntools\\tool.exe /s\ncopyright licence.txt\n"
    "QUIT\nBye\n"
    "MENU 1 3 CHECK\n"
    "INSTALLOPTION\nSolitaire\nsolitaire\n"
    "HTMLOPTION\nNotes\nnotes.htm\n"
    "QUIT\nLeave\n";

class Navigator : public ::testing::Test {
 protected:
  // With a registration address the wizard offers registration once it has finished. Passing "-"
  // leaves the offer out, so a walk then ends at its last menu and needs no answer for it.
  void WriteSuite(const std::string& body, const std::string& url = "http://reg.example/palm") {
    walk_.Write(WizardTexts(), {{"english", "PALM", MenuScriptText("PALM", "Suite", url, body)}});
  }
  WizardWalk walk_;
};

TEST_F(Navigator, EveryMoveOfTheStateTable) {
  // Answers count options from 0. In menu 0 these are Games 0, Manual 1, Chess 2, Tool 3 and Bye
  // 4; in menu 1 Solitaire 0, Notes 1 and Leave 2.
  WriteSuite(kSuite);
  walk_.Distribution().Folder().Write("english\\PALM\\licence.txt", "Use it kindly.\n");
  struct Case {
    const char* what;
    // A page uses up one answer, while messages, installs and opened documents use none. The fail=
    // entry arranges a failed install and belongs to no page. In the failed install case, pick=0
    // answers menu 0, tick=0 Games, the first next the summary, tick=2 Games again and the last
    // next the registration page.
    std::vector<std::string> answers;
    // After a successful install the walk returns to menu 0, even when the install came from
    // Games; if every install failed, Games is shown again. Ticking 0 and 1 opens the document
    // before the summary appears. Ticking 0 and 2 lets the quit option win: neither a summary nor
    // an install follows.
    std::vector<std::string> shown;
    // Cancel means different things by page: on a menu the wizard still counts as finished and
    // goes on to the offer, on the summary it is aborted and no offer is made.
    WizardEnd end;
    // True when the offer was made and answered with next. It is false when the offer was
    // cancelled, and also when none was made, as after a started program or an aborted wizard.
    bool registration;
  } cases[] = {
      {"switch, then a check menu without installs",
       {"pick=0", "tick=2", "next"},
       {kMenu0, kGames, kRegistration, kOpenRegistration},
       WizardEnd::kFinished,
       true},
      {"an HTML option keeps the menu",
       {"pick=1", "pick=4", "cancel"},
       {kMenu0, kManual, kMenu0, kRegistration},
       WizardEnd::kFinished,
       false},
      {"a radio install goes to the summary, then back to the first menu",
       {"pick=2", "next", "pick=4", "next"},
       {kMenu0, kSummary, kChess, kMenu0, kRegistration, kOpenRegistration},
       WizardEnd::kFinished,
       true},
      {"a check menu's installs go to the summary",
       {"pick=0", "tick=0", "next", "cancel", "next"},
       {kMenu0, kGames, kSummary, kSolitaire, kMenu0, kRegistration, kOpenRegistration},
       WizardEnd::kFinished,
       true},
      {"quit after the installs of a check menu",
       {"pick=0", "tick=0,2", "next"},
       {kMenu0, kGames, kRegistration, kOpenRegistration},
       WizardEnd::kFinished,
       true},
      {"a program started suppresses the registration offer",
       {"pick=3", "accept"},
       {kMenu0, "page agreement 6", "run tools\\tool.exe /s|@\\english\\PALM\\"},
       WizardEnd::kFinished,
       false},
      {"a program's agreement declined",
       {"pick=3", "cancel", "next"},
       {kMenu0, "page agreement 6", kRegistration, kOpenRegistration},
       WizardEnd::kFinished,
       true},
      {"the quit option",
       {"pick=4", "next"},
       {kMenu0, kRegistration, kOpenRegistration},
       WizardEnd::kFinished,
       true},
      {"Cancel on a menu",
       {"cancel", "cancel"},
       {kMenu0, kRegistration},
       WizardEnd::kFinished,
       false},
      {"Back to the previous menu",
       {"pick=0", "back", "pick=4", "next"},
       {kMenu0, kGames, kMenu0, kRegistration, kOpenRegistration},
       WizardEnd::kFinished,
       true},
      {"Back on the summary",
       {"pick=0", "tick=0", "back", "tick=2", "next"},
       {kMenu0, kGames, kSummary, kGames, kRegistration, kOpenRegistration},
       WizardEnd::kFinished,
       true},
      {"every install failed: the menu of the install again",
       {"pick=0", "tick=0", "fail=Solitaire", "next", "tick=2", "next"},
       {kMenu0, kGames, kSummary, kSolitaire, "message Could not install Solitaire.", kGames,
        kRegistration, kOpenRegistration},
       WizardEnd::kFinished,
       true},
      {"Cancel on the summary",
       {"pick=2", "cancel"},
       {kMenu0, kSummary},
       WizardEnd::kAborted,
       false},
      {"a document checked with installs opens before the summary",
       {"pick=0", "tick=0,1", "next", "cancel", "cancel"},
       {kMenu0, kGames, kNotes, kSummary, kSolitaire, kMenu0, kRegistration},
       WizardEnd::kFinished,
       false},
      {"a check menu with only a document opens it and finishes",
       {"pick=0", "tick=1", "next"},
       {kMenu0, kGames, kNotes, kRegistration, kOpenRegistration},
       WizardEnd::kFinished,
       true},
  };
  for (const Case& c : cases) {
    walk_.Run(c.answers);
    EXPECT_EQ(walk_.recorder->Shown(), c.shown) << c.what;
    EXPECT_TRUE(walk_.result.loaded) << c.what;
    EXPECT_EQ(walk_.result.outcome.end, c.end) << c.what;
    EXPECT_EQ(walk_.result.outcome.registration, c.registration) << c.what;
    EXPECT_EQ(walk_.ui->GetState(), ScriptedWizardUI::State::kWalking) << c.what;
    // A leftover answer would mean that the wizard asked for fewer pages than the case provides
    // for.
    EXPECT_TRUE(walk_.ui->Remaining().empty()) << c.what;
  }
}

TEST_F(Navigator, MenuPagesCarryTheMenusTextsAndShowItsFlagsAsTheyAre) {
  WriteSuite(kSuite);
  // The answers fall on seven pages: menu 0, menu 0 again after the manual, Games, the summary,
  // Games, menu 0 and registration. The opened manual is not a page and has no entry in this list.
  walk_.Run({"pick=1", "pick=0", "tick=0", "back", "back", "cancel", "cancel"});
  const std::vector<RecordedPage>& pages = walk_.recorder->pages;
  ASSERT_EQ(pages.size(), 7u);
  // The caption is the script's title followed by "Setup".
  EXPECT_EQ(pages[0].caption, Text("Suite Setup"));
  EXPECT_EQ(pages[0].top, Text("Welcome"));
  EXPECT_EQ(pages[0].bottom, Text());
  EXPECT_EQ(pages[0].version, Text("1.0"));
  EXPECT_EQ(pages[0].items, (std::vector<Text>{"Games", "Manual", "Chess", "Tool", "Bye"}));
  EXPECT_EQ(pages[0].index, 0);
  EXPECT_EQ(pages[1].index, 1);  // the radio page opens at the option chosen before
  EXPECT_EQ(pages[2].flags, (std::vector<int32_t>{0, 0, 0}));
  // Back on the summary shows the check menu with its box still ticked.
  EXPECT_EQ(pages[3].kind, PageKind::kSummary);
  EXPECT_EQ(pages[4].kind, PageKind::kCheckMenu);
  EXPECT_EQ(pages[4].flags, (std::vector<int32_t>{1, 0, 0}));
  EXPECT_EQ(pages[5].kind, PageKind::kRadioMenu);
  // The last choice counts: option 1 was picked first, but option 0 led on to Games.
  EXPECT_EQ(pages[5].index, 0);
}

TEST_F(Navigator, PageKindFollowsTheStyleAndTheNumberOfOptions) {
  // The pairs sit on both sides of each limit. A check menu becomes a list from 20 options, a
  // radio menu from 12.
  struct Case {
    const char* style;
    int options;
    PageKind kind;
  } cases[] = {{"CHECK", 19, PageKind::kCheckMenu},
               {"CHECK", 20, PageKind::kCheckList},
               {"RADIOBUTTONS", 11, PageKind::kRadioMenu},
               {"RADIOBUTTONS", 12, PageKind::kRadioList}};
  for (const Case& c : cases) {
    std::string body = "MENU 0 " + std::to_string(c.options) + " " + c.style + "\n";
    // QUIT options need no target menu or file, so the script stays valid for any number of them.
    for (int i = 0; i < c.options; ++i) body += "QUIT\nOption " + std::to_string(i) + "\n";
    WriteSuite(body, "-");
    walk_.Run({"cancel"});
    ASSERT_EQ(walk_.recorder->pages.size(), 1u) << c.options;
    EXPECT_EQ(walk_.recorder->pages[0].kind, c.kind) << c.options;
    EXPECT_EQ(walk_.recorder->pages[0].items.size(), static_cast<size_t>(c.options));
    EXPECT_EQ(walk_.recorder->pages[0].buttons, 6);
  }
}

// Express leads through two automatic radio menus to menu 2; All games is an
// automatic check menu of installs.
const char kAutomatic[] =
    "MENU 0 3 RADIOBUTTONS\n"
    "AUTOMENUOPTION\nExpress\n1\nMENUOPTION\nCustom\n2\nAUTOMENUOPTION\nAll games\n3\n"
    "MENU 1 2 RADIOBUTTONS\nQUIT\nStop\nAUTOMENUOPTION\nAgain\n0\n"
    "MENU 2 2 RADIOBUTTONS\nQUIT\nDone\nQUIT\nDone too\n"
    "MENU 3 2 CHECK\nINSTALLOPTION\nChess\nchess\nINSTALLOPTION\nGo\ngo\n";

TEST_F(Navigator, AutomaticMenusAreActedOnWithoutAPageAndSkippedOnTheWayBack) {
  // Express switches to menu 1, whose second option, Again, switches to menu 0, now automatic as
  // well. The second option there, Custom, leads to menu 2, the first page after the start. An
  // automatic radio menu is thus acted on through its second option, whatever that option's kind.
  WriteSuite(kAutomatic, "-");
  // Back from menu 2 finds only automatic menus below it, down to an automatic
  // first menu: the wizard starts again from the script's file, so the first
  // menu is a page again. All games selects both packages and goes straight
  // to the summary; Back there skips the automatic menu.
  walk_.Run({"pick=0", "back", "pick=2", "back", "cancel"});
  EXPECT_EQ(walk_.recorder->Shown(),
            (std::vector<std::string>{kMenu0, "page radio-menu 7", kMenu0, kSummary, kMenu0}));
  EXPECT_EQ(walk_.result.outcome.end, WizardEnd::kFinished);
  EXPECT_FALSE(walk_.result.outcome.registration);
  ASSERT_EQ(walk_.recorder->pages.size(), 5u);
  EXPECT_EQ(walk_.recorder->pages[1].items, (std::vector<Text>{"Done", "Done too"}));
  // An automatic check menu has all its installs selected, here both; the summary lists them one
  // to a line.
  EXPECT_EQ(walk_.recorder->pages[3].body, "Chess\r\nGo");
  // The restart resets the application's own position too, so nothing of the menus visited earlier
  // is left for a later Back.
  EXPECT_EQ(walk_.app->m_nCurMenu, 0);
  EXPECT_EQ(walk_.app->m_nHistoryPos, 0);
}

// The automatic radio menu is acted on as if its page had been confirmed on
// its second option: that option is the chosen one for the summary and the
// install step too, and it alone.
TEST_F(Navigator, AnAutomaticRadioMenusInstallOptionIsSummarisedAndInstalled) {
  // The install sits second, between a switch and another install. A navigator that took the first
  // option would loop to menu 0, and one that took every install would also list "Other set" in
  // the summary.
  WriteSuite(
      "MENU 0 2 RADIOBUTTONS\nAUTOMENUOPTION\nTypical\n1\nQUIT\nStop\n"
      "MENU 1 3 RADIOBUTTONS\nMENUOPTION\nBack\n0\nINSTALLOPTION\nTypical set\ntypical\n"
      "INSTALLOPTION\nOther set\nother\n",
      "-");
  walk_.Run({"pick=0", "next", "pick=1", "next"});
  EXPECT_EQ(walk_.recorder->Shown(),
            (std::vector<std::string>{kMenu0, kSummary, "install PALM|@\\english\\PALM\\typical",
                                      kMenu0}));
  ASSERT_EQ(walk_.recorder->pages.size(), 3u);
  EXPECT_EQ(walk_.recorder->pages[1].body, "Typical set");
  EXPECT_EQ(walk_.result.outcome.end, WizardEnd::kFinished);
}

TEST_F(Navigator, ASwitchOutsideTheScriptShowsTheSameMenuAndStillAddsAHistoryEntry) {
  WriteSuite(
      "MENU 0 1 RADIOBUTTONS\nMENUOPTION\nOn\n1\n"
      "MENU 1 2 RADIOBUTTONS\nMENUOPTION\nBroken\n9\nQUIT\nStop\n",
      "-");
  // The first pick leads to menu 1. The second asks for menu 9, which does not exist, so menu 1
  // stays but is entered in the history once more. That is why the first back shows menu 1 again
  // and it takes a second one to reach menu 0.
  walk_.Run({"pick=0", "pick=0", "back", "back", "cancel"});
  EXPECT_EQ(walk_.recorder->Shown(),
            (std::vector<std::string>{kMenu0, "page radio-menu 7", "page radio-menu 7",
                                      "page radio-menu 7", kMenu0}));
}

TEST_F(Navigator, AScriptThatLeadsNowhereEndsTheWizardWithItsMessage) {
  // What these have in common is an automatic menu, or an empty one, that gives no page and no way
  // on. With one option there is no second to act on. Number 1 is used twice in the Ghost script,
  // which leaves menu 2 without content. A document or a switch to menu 7 keeps the current menu,
  // which is automatic and would be acted on again without end, just like the switch to itself.
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::string> shown;
  } cases[] = {
      {"an automatic radio menu with one option",
       "MENU 0 1 RADIOBUTTONS\nAUTOMENUOPTION\nGo\n1\nMENU 1 1 RADIOBUTTONS\nQUIT\nStop\n",
       {kMenu0, kInvalid}},
      {"a menu no MENU block introduced",
       "MENU 0 1 RADIOBUTTONS\nMENUOPTION\nGhost\n2\nMENU 1 1 CHECK\nQUIT\nA\n"
       "MENU 1 1 CHECK\nQUIT\nB\n",
       {kMenu0, kInvalid}},
      {"an automatic radio menu leading back to itself",
       "MENU 0 1 RADIOBUTTONS\nAUTOMENUOPTION\nGo\n1\n"
       "MENU 1 2 RADIOBUTTONS\nQUIT\nStop\nAUTOMENUOPTION\nSelf\n1\n",
       {kMenu0, kInvalid}},
      {"an automatic radio menu whose second option is a document",
       "MENU 0 1 RADIOBUTTONS\nAUTOMENUOPTION\nGo\n1\n"
       "MENU 1 2 RADIOBUTTONS\nQUIT\nStop\nHTMLOPTION\nPage\npage.htm\n",
       {kMenu0, "open page.htm|@\\rsc\\pagelook.exe|@\\english\\PALM\\", kInvalid}},
      {"an automatic radio menu whose switch leads outside the script",
       "MENU 0 1 RADIOBUTTONS\nAUTOMENUOPTION\nGo\n1\n"
       "MENU 1 2 RADIOBUTTONS\nQUIT\nStop\nAUTOMENUOPTION\nNowhere\n7\n",
       {kMenu0, kInvalid}},
  };
  for (const Case& c : cases) {
    WriteSuite(c.body, "http://reg.example/palm");
    // The first answer is for menu 0, the second for the registration page; the faulty menu asks
    // nothing.
    walk_.Run({"pick=0", "cancel"});
    std::vector<std::string> shown = c.shown;
    shown.push_back(kRegistration);  // the wizard finished: the offer follows
    EXPECT_EQ(walk_.recorder->Shown(), shown) << c.what;
    // The error message does not make it an abort.
    EXPECT_EQ(walk_.result.outcome.end, WizardEnd::kFinished) << c.what;
  }
}

TEST_F(Navigator, APageThatCannotBeMadeFinishesTheWizardWithTheMemoryMessage) {
  WriteSuite(kSuite);
  // Returning true makes the changed answer count in place of the scripted one; returning false
  // lets the script answer. The radio menu therefore works as usual and the failure strikes at
  // Games.
  walk_.intercept = [](const WizardPage& page, PageAnswer& answer) {
    if (page.kind != PageKind::kCheckMenu) return false;
    answer.created = false;
    return true;
  };
  walk_.Run({"pick=0", "cancel"});
  EXPECT_EQ(walk_.recorder->Shown(),
            (std::vector<std::string>{
                kMenu0, "message Error.\nNot enough memory.\nCannot run Setup.", kRegistration}));
  EXPECT_EQ(walk_.result.outcome.end, WizardEnd::kFinished);
}

}  // namespace
