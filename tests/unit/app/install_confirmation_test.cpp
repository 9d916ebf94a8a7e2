/*
 * Runs the wizard over small written scripts with prepared answers and compares the pages and
 * events that were recorded. The fixture writes a distribution of one PALM script, WizardWalk
 * replays the answers, and its recorder keeps each page's texts and, in order, the installs,
 * messages, programs run and addresses opened. One test calls FormatInstallWarning directly,
 * without a wizard.
 */
#include "app/install_confirmation.h"

#include <gtest/gtest.h>

#include "support/wizard_recorder.h"
#include "support/wizard_scripts.h"

// The install summary, the install step, the agreements and the registration
// offer, walked by a scripted user; and the summary's text on its own.

namespace {

class InstallConfirmation : public ::testing::Test {
 protected:
  // The url "-" stands for no address, and then no registration page appears.
  void WriteScript(const std::string& body, const std::string& url = "-",
                   const std::string& extraIni = "") {
    walk_.Write(WizardTexts(extraIni),
                {{"english", "PALM", MenuScriptText("PALM", "Suite", url, body)}});
  }
  WizardWalk walk_;
};

TEST_F(InstallConfirmation, TheSummaryListsTheChosenPackagesAndWhatElseNamesTheirFiles) {
  // Chosen packages come first by label, then other options that name the same file. Two choices
  // of one package are both listed, the second also under the heading, but the package is
  // installed once, with the path as the first choice spells it.
  struct Case {
    const char* what;
    int count;
    const char* options;
    const char* ticks;
    // After the heading each package has its own group, with an empty line between groups: "One
    // tool" and "One more" belong to One, "Two notes" to Two.
    const char* body;
    // Names are compared without regard to case, accented letters included: "caf\xC9" and
    // "caf\xE9" are one package, while "cafe" without the accent is another and gets its own
    // install.
    std::vector<std::string> installs;
  } cases[] = {
      {"the example: a document naming a chosen package's file",
       3,
       "I\nAlpha\nalpha\nI\nBeta\nbeta\nHTMLOPTION\nAlpha notes\nalpha\n",
       "tick=0,1",
       "Alpha\r\nBeta\r\nAlso about these packages:\r\n\r\nAlpha notes",
       {"install PALM|@\\english\\PALM\\alpha", "install PALM|@\\english\\PALM\\beta"}},
      {"two choices of one package, the letters in other cases",
       3,
       "I\nAlpha\nalpha\nI\nAlpha again\nALPHA\nQUIT\nStop\n",
       "tick=0,1",
       "Alpha\r\nAlpha again\r\nAlso about these packages:\r\n\r\nAlpha again",
       {"install PALM|@\\english\\PALM\\alpha"}},
      {"accented capitals are the same letters",
       3,
       "I\nCaf\xC9\ncaf\xC9\nI\nCafe\ncaf\xE9\nI\nCafe2\ncafe\n",
       "tick=0,1,2",
       "Caf\xC9\r\nCafe\r\nCafe2\r\nAlso about these packages:\r\n\r\nCafe",
       {"install PALM|@\\english\\PALM\\caf\xC9", "install PALM|@\\english\\PALM\\cafe"}},
      {"unchosen options that name a file are listed under every package that shares it",
       5,
       "I\nOne\none\nI\nTwo\ntwo\nEXEOPTION\nOne tool\none\nHTMLOPTION\nTwo notes\ntwo\n"
       "I\nOne more\nONE\n",
       "tick=0,1",
       "One\r\nTwo\r\nAlso about these packages:\r\n\r\nOne tool\r\nOne more\r\n\r\nTwo notes",
       {"install PALM|@\\english\\PALM\\one", "install PALM|@\\english\\PALM\\two"}},
      {"nothing shared, no heading",
       2,
       "I\nOne\none\nI\nTwo\ntwo\n",
       "tick=1",
       "Two",
       {"install PALM|@\\english\\PALM\\two"}},
  };
  for (const Case& c : cases) {
    // The number on the MENU line must fit the options that follow, so each case gives its own
    // count.
    WriteScript("MENU 0 " + std::to_string(c.count) + " CHECK\n" + c.options);
    // "tick=" ticks the boxes with these numbers, counted from 0, and goes on; "next" accepts the
    // summary; "cancel" leaves the menu that returns after the install.
    walk_.Run({c.ticks, "next", "cancel"});
    const std::vector<RecordedPage>& pages = walk_.recorder->pages;
    // An assertion, because pages[1] is read next and would not exist if the walk had stopped at
    // the menu.
    ASSERT_GE(pages.size(), 2u) << c.what;
    ASSERT_EQ(pages[1].kind, PageKind::kSummary) << c.what;
    EXPECT_EQ(pages[1].body, c.body) << c.what;
    EXPECT_EQ(pages[1].caption, Text("Suite Setup"));
    EXPECT_EQ(pages[1].top, Text("Ready to install:"));
    EXPECT_EQ(pages[1].version, Text("1.0"));
    std::vector<std::string> installs;
    for (const std::string& event : walk_.recorder->events) {
      // Pages and messages are recorded in the same list; only the installs are kept, in their
      // order.
      if (event.compare(0, 8, "install ") == 0) installs.push_back(event);
    }
    EXPECT_EQ(installs, c.installs) << c.what;
  }
}

TEST_F(InstallConfirmation, AFailedPackageWarnsWithItsLabelAndTheOthersStillInstall) {
  WriteScript("MENU 0 3 CHECK\nI\nChess\nchess\nI\nGo\ngo\nI\nPoker\npoker\n");
  // Failures are set by label, and their order here does not matter: the messages follow the order
  // of the menu.
  walk_.Run({"tick=0,1,2", "fail=Go", "fail=Chess", "next", "cancel"});
  EXPECT_EQ(walk_.recorder->Shown(),
            (std::vector<std::string>{
                "page check-menu 6", "page summary 7", "install PALM|@\\english\\PALM\\chess",
                "message Could not install Chess.", "install PALM|@\\english\\PALM\\go",
                "message Could not install Go.", "install PALM|@\\english\\PALM\\poker",
                "page check-menu 6"}));
  // Even after failed packages the walk is back on menu 0, at history position 0 and with no
  // previous menu.
  EXPECT_EQ(walk_.app->m_nCurMenu, 0);
  EXPECT_EQ(walk_.app->m_nHistoryPos, 0);
  EXPECT_EQ(walk_.app->m_nPrevMenu, -1);
}

// The text comes from the resource pack: nothing in it but its "%s" is a format.
TEST(InstallWarning, OnlyTheLabelIsPutIntoThePacksText) {
  // Only the first "%s" takes the label and "%%" becomes one percent sign. "%d", "%n", a second
  // "%s" and a lone "%" at the end stay as they are, and a null format gives an empty text.
  struct Case {
    const char* format;
    const char* text;
  } cases[] = {
      {"Could not install %s.", "Could not install Chess."},
      {"%s: 100%% failed", "Chess: 100% failed"},
      {"%d %n %s %s %x", "%d %n Chess %s %x"},
      {"No label", "No label"},
      {"trailing %", "trailing %"},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatInstallWarning(c.format, "Chess"), c.text) << (c.format ? c.format : "null");
  }
}

TEST_F(InstallConfirmation, TheGeneralAgreementComesBeforeTheMenusAndMustBeAccepted) {
  // file0 in the configuration names the general agreement, which is read from the rsc folder.
  const std::string ini = "file0=licence.txt\n";
  WriteScript("MENU 0 1 CHECK\nQUIT\nStop\n", "-", ini);
  walk_.Distribution().Folder().Write("rsc\\licence.txt", "Line one\nLine two\n");
  walk_.Run({"accept", "cancel"});
  EXPECT_EQ(walk_.recorder->Shown(),
            (std::vector<std::string>{"page agreement 6", "page check-menu 6"}));
  const RecordedPage& agreement = walk_.recorder->pages[0];
  EXPECT_EQ(agreement.caption, Text("Setup 1.60"));
  EXPECT_EQ(agreement.top, Text("Please read this agreement."));
  // Single line feeds in the file become CR LF on the page.
  EXPECT_EQ(agreement.body, "Line one\r\nLine two\r\n");
  EXPECT_EQ(agreement.items, std::vector<Text>{Text("I accept")});

  walk_.Run({"cancel"});
  EXPECT_EQ(walk_.recorder->Shown(), std::vector<std::string>{"page agreement 6"});
  // Refusing the agreement ends the wizard before any menu page is shown.
  EXPECT_EQ(walk_.result.outcome.end, WizardEnd::kBeforeMenus);
  // Next is not there until the box is ticked.
  walk_.Run({"next"});
  EXPECT_EQ(walk_.ui->GetState(), ScriptedWizardUI::State::kRefused);
}

// The two kinds of agreement are read from different folders, the general one from rsc and a
// program's from its package folder. Crossing empty with missing covers both conditions for both
// kinds in two cases.
TEST_F(InstallConfirmation, AnAgreementWithoutTextIsAcceptedWithoutAPage) {
  struct Case {
    const char* what;
    const char* ini;
    const char* copyright;
  } cases[] = {
      {"an empty general agreement, a program's missing file", "file0=empty.txt\n",
       "copyright missing.txt\n"},
      {"a general agreement file that is not there, a program's empty file", "file0=missing.txt\n",
       "copyright empty.txt\n"},
  };
  for (const Case& c : cases) {
    WriteScript(std::string("MENU 0 1 RADIOBUTTONS\nEXEOPTION\nTool\ntool.exe\n") + c.copyright,
                "-", c.ini);
    // Both empty files are written for each case; missing.txt is never written.
    walk_.Distribution().Folder().Write("rsc\\empty.txt", "");
    walk_.Distribution().Folder().Write("english\\PALM\\empty.txt", "");
    walk_.Run({"next"});
    // The program runs straight after the menu: neither agreement put a page in between.
    EXPECT_EQ(walk_.recorder->Shown(),
              (std::vector<std::string>{"page radio-menu 6", "run tool.exe|@\\english\\PALM\\"}))
        << c.what;
  }
}

// Cancelling the menu leads to the offer if the script has an address. "next" keeps the box as it
// comes, which is ticked, and opens the address; "tick=" clears it, so nothing is opened.
TEST_F(InstallConfirmation, TheRegistrationOfferOpensTheAddressOnlyWithItsBoxTicked) {
  struct Case {
    const char* url;
    std::vector<std::string> answers;
    std::vector<std::string> shown;
    // Tells that the offer was left by Next, whether or not the address was opened; it is false
    // after Cancel and when there was no offer.
    bool registration;
  } cases[] = {
      {"http://reg.example/suite",
       {"cancel", "next"},
       {"page check-menu 6", "page registration 6", "open http://reg.example/suite||"},
       true},
      {"http://reg.example/suite",
       {"cancel", "tick="},
       {"page check-menu 6", "page registration 6"},
       true},
      {"http://reg.example/suite",
       {"cancel", "cancel"},
       {"page check-menu 6", "page registration 6"},
       false},
      {"-", {"cancel"}, {"page check-menu 6"}, false},
      // Handed to the shell as it stands: no viewer, no folder.
      {"file://C|/reg.htm",
       {"cancel", "tick=0"},
       {"page check-menu 6", "page registration 6", "open file://C|/reg.htm||"},
       true},
  };
  for (const Case& c : cases) {
    WriteScript("MENU 0 1 CHECK\nQUIT\nStop\n", c.url);
    walk_.Run(c.answers);
    EXPECT_EQ(walk_.recorder->Shown(), c.shown) << c.url;
    EXPECT_EQ(walk_.result.outcome.registration, c.registration) << c.url;
    // With the url "-" there is only the menu's page, so there is no offer to look at.
    if (walk_.recorder->pages.size() == 2) {
      const RecordedPage& offer = walk_.recorder->pages[1];
      EXPECT_EQ(offer.top, Text("Register now?"));
      EXPECT_EQ(offer.caption, Text());
      EXPECT_EQ(offer.items, std::vector<Text>{Text("Open the registration page")});
      EXPECT_EQ(offer.flags, std::vector<int32_t>{1});
    }
  }
}

}  // namespace
