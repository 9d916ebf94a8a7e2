/*
 * Plays written answers through ScriptedWizardUI and checks the page results, the flags left in
 * the menus and the state of the walk. Answers() turns texts into the queue the UI works through,
 * MenuPage() builds a page over a menu the test still holds, and a Watcher records the pages shown
 * and the answers accepted. Calls to RunPage share that one queue, so their order has to match the
 * order of the texts. A page only points at its menu, so flags moved by one call are still there
 * when the page is run again.
 */
#include "ui/scripted_wizard_ui.h"

#include <gtest/gtest.h>

#include "support/sample_menu.h"
#include "ui/page_buttons.h"

// The scripted user: what each answer does on each kind of page, and which
// answers a page, as it would be shown, offers no way to give.

namespace {

std::deque<ScriptedAnswer> Answers(const std::vector<std::string>& texts) {
  std::deque<ScriptedAnswer> answers;
  for (const std::string& text : texts) {
    ScriptedAnswer answer;
    // ASSERT_TRUE needs a void function, so a text that does not parse is reported here and its
    // answer is queued all the same.
    EXPECT_TRUE(ParseScriptedAnswer(text, answer)) << text;
    answers.push_back(answer);
  }
  return answers;
}

// Keeps copies of the pages, so a test can still see the flags a page opened with after the answer
// has moved the menu's own. The tests declare it before the UI that gets its address, so it is
// destroyed later.
class Watcher : public ScriptedPageListener {
 public:
  void OnPage(const ShownPage& shown) override { pages.push_back(shown); }
  void OnAnswer(const ScriptedAnswer& answer) override { answers.push_back(answer.text); }
  std::vector<ShownPage> pages;
  std::vector<std::string> answers;
};

// The page stores the menu's address: the menu must outlive the page, and RunPage changes the
// caller's flags through it.
WizardPage MenuPage(PageKind kind, Menu& menu, int buttons) {
  WizardPage page;
  page.kind = kind;
  page.menu = &menu;
  page.buttons = buttons;
  return page;
}

TEST(ScriptedAnswers, AreReadAsTheCommandLineWritesThem) {
  // Fields that a kind of answer does not use are expected to keep 0, an empty list or an empty
  // label.
  struct Case {
    const char* text;
    ScriptedAnswer::Kind kind;
    int index;
    std::vector<int> ticks;
    const char* label;
  } cases[] = {
      {"next", ScriptedAnswer::Kind::kNext, 0, {}, ""},
      {"back", ScriptedAnswer::Kind::kBack, 0, {}, ""},
      {"finish", ScriptedAnswer::Kind::kFinish, 0, {}, ""},
      {"cancel", ScriptedAnswer::Kind::kCancel, 0, {}, ""},
      {"accept", ScriptedAnswer::Kind::kAccept, 0, {}, ""},
      {"pick=12", ScriptedAnswer::Kind::kPick, 12, {}, ""},
      {"tick=", ScriptedAnswer::Kind::kTick, 0, {}, ""},
      {"tick=3,0,3", ScriptedAnswer::Kind::kTick, 0, {3, 0, 3}, ""},
      {"fail=Chess for two", ScriptedAnswer::Kind::kFail, 0, {}, "Chess for two"},
      {"fail=", ScriptedAnswer::Kind::kFail, 0, {}, ""},
  };
  for (const Case& c : cases) {
    ScriptedAnswer answer;
    ASSERT_TRUE(ParseScriptedAnswer(c.text, answer)) << c.text;
    EXPECT_EQ(answer.kind, c.kind) << c.text;
    EXPECT_EQ(answer.index, c.index) << c.text;
    EXPECT_EQ(answer.ticks, c.ticks) << c.text;
    EXPECT_EQ(answer.label, c.label) << c.text;
    // The text is kept whole beside its parts; Watcher collects this field.
    EXPECT_EQ(answer.text, c.text);
  }
  // Words are matched by case, a number must be digits to its end, and a list may be empty as a
  // whole ("tick=") but may not hold an empty entry ("tick=1,").
  for (const char* text : {"NEXT", "pick=", "pick=-1", "pick=1x", "pick=9999999", "tick=1,",
                           "tick=,1", "tick=a", "jump", ""}) {
    ScriptedAnswer answer;
    EXPECT_FALSE(ParseScriptedAnswer(text, answer)) << text;
  }
}

TEST(ScriptedWizardUI, PagesOpenAsTheRealOnesDoAndAnswersMoveTheMenusFlags) {
  Watcher watcher;
  // Five answers for the five RunPage calls below, used from the front.
  ScriptedWizardUI ui(Answers({"next", "pick=2", "tick=0,2", "next", "tick="}), &watcher);

  Menu radio = SampleMenu(MENU_RADIO, {"a", "b", "c"});
  WizardPage radioPage = MenuPage(PageKind::kRadioMenu, radio, 6);
  PageAnswer answer = ui.RunPage(radioPage);
  EXPECT_EQ(answer.result, PAGE_NEXT);
  EXPECT_EQ(answer.selection, 0);
  EXPECT_EQ(*radio.selected, (std::vector<int32_t>{1, 0, 0}));  // flagged as the page opens

  // The same page again: it opens with row 0 still flagged from the first run, and pick=2 moves
  // the flag from {1,0,0} to {0,0,1}.
  answer = ui.RunPage(radioPage);
  EXPECT_EQ(answer.selection, 2);
  EXPECT_EQ(*radio.selected, (std::vector<int32_t>{0, 0, 1}));
  // The listener sees the page before the answer is applied, so its index is 0 here and not 2.
  EXPECT_EQ(watcher.pages[1].index, 0);

  Menu check = SampleMenu(MENU_CHECK, {"a", "b", "c"}, {1});
  WizardPage checkPage = MenuPage(PageKind::kCheckMenu, check, 7);
  answer = ui.RunPage(checkPage);
  EXPECT_EQ(answer.result, PAGE_NEXT);
  // tick= gives the whole set and does not toggle: the menu opened as {0,1,0}, and tick=0,2 also
  // lets row 1 go.
  EXPECT_EQ(*check.selected, (std::vector<int32_t>{1, 0, 1}));
  EXPECT_EQ(watcher.pages[2].flags, (std::vector<int32_t>{0, 1, 0}));
  EXPECT_EQ(watcher.pages[2].items, (std::vector<Text>{"a", "b", "c"}));

  // A long check list with nothing flagged opens with its first row chosen,
  // and keeps Next even with every row let go.
  Menu list = SampleMenu(MENU_CHECK, std::vector<std::string>(25, "x"));
  WizardPage listPage = MenuPage(PageKind::kCheckList, list, 7);
  answer = ui.RunPage(listPage);
  EXPECT_EQ(answer.result, PAGE_NEXT);
  EXPECT_EQ((*list.selected)[0], 1);
  EXPECT_EQ(watcher.pages[3].flags[0], 1);
  // tick= names no row, so the first row is let go. A kCheckMenu page refuses the same answer for
  // want of a Next button, as a later test shows.
  answer = ui.RunPage(listPage);
  EXPECT_EQ(answer.result, PAGE_NEXT);
  EXPECT_EQ((*list.selected)[0], 0);

  EXPECT_EQ(watcher.answers,
            (std::vector<std::string>{"next", "pick=2", "tick=0,2", "next", "tick="}));
  // The queue is empty by now, but the walk stops only when another page asks for an answer.
  EXPECT_EQ(ui.GetState(), ScriptedWizardUI::State::kWalking);
}

TEST(ScriptedWizardUI, ChoicePagesAnswerTheirItemAndValues) {
  ScriptedWizardUI ui(Answers({"pick=1", "tick=", "accept", "finish", "cancel"}));
  WizardPage platform;
  platform.kind = PageKind::kPlatform;
  platform.items = {Text("Psion"), Text("Palm")};
  platform.buttons = 6;
  EXPECT_EQ(ui.RunPage(platform).selection, 1);

  WizardPage offer;
  offer.kind = PageKind::kRegistration;
  offer.items = {Text("Open it")};
  // The one box opens ticked; tick= turns its value from 1 to 0 and the page still goes Next.
  offer.values = {1};
  offer.allowNone = true;
  offer.buttons = 6;
  PageAnswer answer = ui.RunPage(offer);
  EXPECT_EQ(answer.result, PAGE_NEXT);
  EXPECT_EQ(answer.values, std::vector<int32_t>{0});

  WizardPage agreement;
  agreement.kind = PageKind::kAgreement;
  agreement.buttons = 6;
  // accept moves on by itself, with no separate next in the list.
  EXPECT_EQ(ui.RunPage(agreement).result, PAGE_NEXT);

  WizardPage text;
  text.kind = PageKind::kText;
  text.buttons = BTN_FINISH;
  EXPECT_EQ(ui.RunPage(text).result, PAGE_FINISH);
  EXPECT_EQ(ui.RunPage(text).result, PAGE_CANCEL);  // Escape, with no Cancel button
}

TEST(ScriptedWizardUI, AnAnswerThePageOffersNoWayToGiveStopsTheWalk) {
  Menu radio = SampleMenu(MENU_RADIO, {"a", "b"});
  Menu check = SampleMenu(MENU_CHECK, {"a", "b"});
  // Needs its own menu with row 0 flagged, so that tick= has something to let go.
  Menu chosen = SampleMenu(MENU_CHECK, {"a", "b"}, {0});
  struct Case {
    const char* answer;
    WizardPage page;
    const char* why;
  } cases[] = {
      {"pick=0", MenuPage(PageKind::kCheckMenu, check, 7), "it has nothing to pick"},
      {"pick=2", MenuPage(PageKind::kRadioMenu, radio, 7), "it shows 2 items"},
      {"tick=0", MenuPage(PageKind::kRadioMenu, radio, 7), "it has no boxes to tick"},
      {"tick=0,2", MenuPage(PageKind::kCheckMenu, check, 7), "it shows 2 boxes"},
      {"next", MenuPage(PageKind::kCheckMenu, check, 7), "it shows no Next button"},
      {"tick=", MenuPage(PageKind::kCheckMenu, chosen, 7), "it shows no Next button"},
      {"back", MenuPage(PageKind::kRadioMenu, radio, 6), "it shows no Back button"},
      {"finish", MenuPage(PageKind::kRadioMenu, radio, 7), "it shows no Finish button"},
      {"accept", MenuPage(PageKind::kRadioMenu, radio, 7), "it has no box to accept"},
  };
  // The cases share their menus, so order counts: the refused tick=0,2 must not leave row 0
  // flagged, or the next case would find a Next button.
  for (Case& c : cases) {
    Watcher watcher;
    ScriptedWizardUI ui(Answers({c.answer, "cancel"}), &watcher);
    EXPECT_EQ(ui.RunPage(c.page).result, -1) << c.answer;
    EXPECT_EQ(ui.GetState(), ScriptedWizardUI::State::kRefused) << c.answer;
    EXPECT_EQ(ui.Refusal(), std::string("answer \"") + c.answer + "\" does not fit the " +
                                PageKindName(c.page.kind) + " page: " + c.why);
    EXPECT_TRUE(watcher.answers.empty());
    // Nothing more is asked or shown once the walk has stopped.
    EXPECT_EQ(ui.RunPage(c.page).result, -1);
    EXPECT_EQ(watcher.pages.size(), 1u);
    // The refused answer has left the queue, and cancel stays unread: two given, one left.
    EXPECT_EQ(ui.Remaining().size(), 1u);
  }
  Watcher watcher;
  WizardPage agreement;
  agreement.kind = PageKind::kAgreement;
  // The same value as on the agreement that accept took to Next above, so it is the unaccepted box
  // that makes next fail here.
  agreement.buttons = 6;
  ScriptedWizardUI ui(Answers({"next"}), &watcher);
  ui.RunPage(agreement);
  EXPECT_EQ(ui.Refusal(),
            "answer \"next\" does not fit the agreement page: it shows no Next button");
}

TEST(ScriptedWizardUI, APageWithNoAnswerLeftStopsTheWalkAndFailAnswersWaitForTheirInstall) {
  Watcher watcher;
  ScriptedWizardUI ui(Answers({"fail=Chess", "fail=Go", "next", "fail=Chess"}), &watcher);
  WizardPage text;
  text.kind = PageKind::kSummary;
  text.buttons = 7;
  // RunPage passes over the two fail answers in front and uses next, the third.
  EXPECT_EQ(ui.RunPage(text).result, PAGE_NEXT);
  EXPECT_TRUE(ui.TakeFailure("Chess"));
  EXPECT_TRUE(ui.TakeFailure("Chess"));  // the one after the answer counts too
  // A fail answer works once, so two of them for Chess cover two calls.
  EXPECT_FALSE(ui.TakeFailure("Chess"));
  EXPECT_FALSE(ui.TakeFailure("Poker"));
  // Only fail=Go is left, which is no answer to a page: the walk ends as stopped, not refused.
  EXPECT_EQ(ui.RunPage(text).result, -1);
  EXPECT_EQ(ui.GetState(), ScriptedWizardUI::State::kStopped);
  EXPECT_EQ(watcher.pages.size(), 2u);  // the page that waits is shown
  EXPECT_TRUE(ui.TakeFailure("Go"));
}

}  // namespace
