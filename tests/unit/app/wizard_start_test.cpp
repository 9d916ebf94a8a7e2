/*
 * Walks start-up with scripted answers and compares the pages and messages it produced. A test
 * writes a distribution once with Write and may then call Run several times on it; the recorder
 * and the result afterwards describe the latest Run. Answers are used up page by page, and a run
 * whose answers are spent stops at the page that wants the next one. The scripts carry their title
 * in the first menu's top text, which is how a test sees that a choice led to the right script.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/wizard_recorder.h"
#include "support/wizard_scripts.h"
#include "ui/page_buttons.h"

// Start-up from the platform choice to the wizard loop: which choices are
// offered, what each maps back to, and every way of ending before the menus.

namespace {

// A script whose first menu tells which one it is by its top text.
std::vector<std::string> Script(const std::string& folder, const std::string& device,
                                const std::string& title) {
  // Folder, device and the whole script text. The title "Palm" gives the first menu the top text
  // "Palm menu", which is what FirstMenu returns.
  return {folder, device,
          MenuScriptText(device, title, "-",
                         "MENU 0 1 CHECK\nTOPTEXT\n" + title + " menu\n*\nQUIT\nStop\n")};
}

class WizardStart : public ::testing::Test {
 protected:
  // The top text of the first menu page the walk reached.
  std::string FirstMenu() const {
    // The choice pages come earlier in the list and are passed over by their kind. An empty result
    // means that no check menu was reached, or that it had no top text.
    for (const RecordedPage& page : walk_.recorder->pages) {
      if (page.kind == PageKind::kCheckMenu) return page.top.value_or("");
    }
    return "";
  }
  WizardWalk walk_;
};

TEST_F(WizardStart, WithoutAnyScriptTheRunEndsOnTheText20Page) {
  walk_.Write(WizardTexts(), {});
  for (const char* answer : {"finish", "cancel"}) {
    walk_.Run({answer});
    // The events hold the answers as well as the pages, unlike Shown, which leaves the answers
    // out.
    EXPECT_EQ(walk_.recorder->events,
              (std::vector<std::string>{"page text 8", std::string("answer ") + answer}));
    const RecordedPage& page = walk_.recorder->pages[0];
    EXPECT_EQ(page.top, Text("Demo Setup"));
    EXPECT_EQ(page.body, "Nothing here for your handheld");
    EXPECT_EQ(page.caption, Text());
    // Finding no script is not a failure to load: the run counts as loaded and merely ends before
    // the menus.
    EXPECT_TRUE(walk_.result.loaded);
    EXPECT_EQ(walk_.result.outcome.end, WizardEnd::kBeforeMenus);
  }
  walk_.Run({"next"});  // there is only Finish
  EXPECT_EQ(walk_.ui->GetState(), ScriptedWizardUI::State::kRefused);
}

TEST_F(WizardStart, ThePlatformPageOffersOnlyPlatformsWithScriptsAndMapsTheChoiceBack) {
  walk_.Write(WizardTexts(), {Script("psion", "EPOC", "Psion"), Script("pocket", "POCKETPC", "PPC"),
                              Script("palm", "PALM", "Palm")});
  struct Case {
    const char* answer;
    const char* menu;
  } cases[] = {{"next", "Psion menu"}, {"pick=1", "PPC menu"}, {"pick=2", "Palm menu"}};
  // "next" accepts the preselected item 0, and "pick=n" counts from 0, so "pick=2" is Palm. The
  // "cancel" after it ends the run at the first menu.
  for (const Case& c : cases) {
    walk_.Run({c.answer, "cancel"});
    ASSERT_FALSE(walk_.recorder->pages.empty());
    const RecordedPage& page = walk_.recorder->pages[0];
    EXPECT_EQ(page.kind, PageKind::kPlatform);
    EXPECT_EQ(page.caption, Text("Setup 1.60"));
    EXPECT_EQ(page.top, Text("Choose your handheld"));
    EXPECT_EQ(page.buttons, 6);
    EXPECT_EQ(page.items, (std::vector<Text>{"Psion", "Pocket PC", "Palm"}));
    EXPECT_EQ(page.index, 0);
    EXPECT_EQ(FirstMenu(), c.menu) << c.answer;
    // One script at the end, although three were written: the one for the chosen platform.
    EXPECT_EQ(walk_.app->m_scripts.size(), 1u);
  }

  walk_.Run({"cancel"});
  EXPECT_EQ(walk_.recorder->Shown(), std::vector<std::string>{"page platform 6"});
  EXPECT_EQ(walk_.result.outcome.end, WizardEnd::kBeforeMenus);
}

TEST_F(WizardStart, FinishOnAChoicePageCountsAsNextAndAPageNotMadeEndsTheRun) {
  // Two platforms, because a distribution with a single script shows no platform page to
  // intercept.
  walk_.Write(WizardTexts(), {Script("psion", "EPOC", "Psion"), Script("palm", "PALM", "Palm")});
  // Returning true answers the page from here, and false leaves it to the scripted answers. The
  // selection 1 is Palm, and the "cancel" given to Run is still unused when the menu appears.
  walk_.intercept = [](const WizardPage& page, PageAnswer& answer) {
    if (page.kind != PageKind::kPlatform) return false;
    answer.result = PAGE_FINISH;
    answer.selection = 1;
    return true;
  };
  walk_.Run({"cancel"});
  EXPECT_EQ(FirstMenu(), "Palm menu");

  walk_.intercept = [](const WizardPage& page, PageAnswer& answer) {
    if (page.kind != PageKind::kPlatform) return false;
    answer.created = false;
    return true;
  };
  // No answers are needed: the one page the run asks for is reported as not created, and the run
  // ends with a message.
  walk_.Run({});
  EXPECT_EQ(walk_.recorder->Shown(),
            std::vector<std::string>{"message Error.\nNot enough memory.\nCannot run Setup."});
  EXPECT_EQ(walk_.result.outcome.end, WizardEnd::kBeforeMenus);
}

TEST_F(WizardStart, TheLanguagePageOffersTheTitlesOfThePlatformsMenuFolders) {
  walk_.Write(WizardTexts(),
              {Script("english", "PALM", "Suite"), Script("deutsch", "PALM", "Paket"),
               Script("psion", "EPOC", "Psion")});
  // Item 1 is Palm although its folders were written first: the platform page lists Psion ahead of
  // it here, as in the test with three platforms.
  walk_.Run({"pick=1"});  // stops at the language page
  ASSERT_EQ(walk_.recorder->pages.size(), 2u);
  const RecordedPage& page = walk_.recorder->pages[1];
  EXPECT_EQ(page.kind, PageKind::kLanguage);
  EXPECT_EQ(page.caption, Text("Setup 1.60"));
  EXPECT_EQ(page.top, Text("Choose your language"));
  EXPECT_EQ(page.buttons, 6);
  ASSERT_EQ(page.items.size(), 2u);  // in the order the folders were found
  // The three-iterator form reads as many elements from the second range as the first one has, so
  // the size has to be checked beforehand.
  EXPECT_TRUE(std::is_permutation(page.items.begin(), page.items.end(),
                                  std::vector<Text>{"Suite", "Paket"}.begin()));
  // The position depends on the order in which the folders were found, so it is looked up and not
  // assumed. It is taken before the next Run because page refers into the recorder.
  const int paket = page.items[0] == Text("Paket") ? 0 : 1;

  walk_.Run({"pick=1", "pick=" + std::to_string(paket), "cancel"});
  EXPECT_EQ(FirstMenu(), "Paket menu");
  walk_.Run({"pick=1", "cancel"});
  EXPECT_EQ(walk_.recorder->Shown(),
            (std::vector<std::string>{"page platform 6", "page language 6"}));
  EXPECT_EQ(walk_.result.outcome.end, WizardEnd::kBeforeMenus);
}

TEST_F(WizardStart, AScriptThatCannotBeReadInFullEndsWithTheReadersMessage) {
  // The header and the first MENU line are all the loader reads.
  walk_.Write(WizardTexts(), {{"english", "PALM",
                               MenuScriptText("PALM", "Suite", "-", "MENU 0 1 CHECK\nBOGUS\n")}});
  // With one script there is no choice page, so "next" is never asked for and the message is all
  // that is shown.
  walk_.Run({"next"});
  EXPECT_EQ(walk_.recorder->Shown(), std::vector<std::string>{"message Unknown menu keyword"});
  // The loader stops reading before BOGUS, so loading succeeds and the error comes up when the
  // script is read in full.
  EXPECT_TRUE(walk_.result.loaded);
  EXPECT_EQ(walk_.result.outcome.end, WizardEnd::kBeforeMenus);
}

TEST_F(WizardStart, ADistributionThatDoesNotLoadShowsTheLoadersMessagesAndStartUps) {
  // The script ends after its device name, where the number of menus should follow, so here the
  // loader itself fails and loaded stays false.
  walk_.Write(WizardTexts(), {{"english", "PALM", "PALM\n"}});
  walk_.Run({});
  EXPECT_EQ(
      walk_.recorder->Shown(),
      (std::vector<std::string>{"message Nr of menu's expected",
                                "message Error.\nSetup instructions not found.\nCannot run Setup.",
                                "message Error.\n\nCannot run Setup."}));
  EXPECT_FALSE(walk_.result.loaded);
}

}  // namespace
