/*
 * Plays the user of the wizard from a queue of answers. RunPage builds a model of the opened page,
 * reports it to the listener, takes one answer, applies it to the model or the menu's flags, and
 * then checks that the button it needs is shown. An empty queue or an answer that does not fit
 * sets m_state and yields an empty PageAnswer. Answers of the fail kind belong to no page: they
 * are moved aside for TakeFailure whenever they reach the head of the queue.
 */
#include "ui/scripted_wizard_ui.h"

#include <algorithm>
#include <cstdlib>

#include "ui/page_buttons.h"

namespace {

// A whole number of at most six digits: anything larger is no row of any page.
bool ParseIndex(const std::string& text, int& value) {
  // The length limit also keeps atoi within int, as the largest value is 999999. Signs and spaces
  // are refused, while leading zeros pass.
  if (text.empty() || text.size() > 6) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  value = std::atoi(text.c_str());
  return true;
}

// rest is written only on a match, so a failed test leaves it as it was.
bool StartsWith(const std::string& text, const char* prefix, std::string& rest) {
  const std::string head(prefix);
  if (text.compare(0, head.size(), head) != 0) return false;
  rest = text.substr(head.size());
  return true;
}

// The page as the user meets it, and what it lets the user do.
struct PageModel {
  enum class Choice { kNone, kRadio, kCheck, kAccept } choice = Choice::kNone;
  int rows = 0;                 // items that can be picked or ticked
  int buttons = 0;              // the flags as the page shows them now
  int savedButtons = 0;         // as the caller set them
  bool clickKeepsNext = false;  // check list: Next is never hidden
  bool allowNone = false;
  std::vector<int32_t> values;  // check choice and acceptance box
  int selection = 0;            // radio pages
};

// Opens the page as the real one opens: what it shows, and what its opening
// does to the menu's flags.
PageModel OpenPage(WizardPage& page, ShownPage& shown) {
  PageModel model;
  model.buttons = page.buttons;
  model.savedButtons = page.buttons;
  shown.page = &page;
  Menu* menu = page.menu;
  // Dereferences the menu, so it may be called only after the null check of its case.
  auto labels = [&](int rows) {
    model.rows = rows;
    for (int i = 0; i < rows; ++i)
      shown.items.push_back((*menu->options)[static_cast<size_t>(i)].label);
  };
  // Falls back to 0 when nothing is flagged, the same default as the radio page's constructor.
  auto firstFlagged = [&](int count) {
    for (int i = 0; i < count; ++i) {
      if (FlagOf(*menu, i) == 1) return i;
    }
    return 0;
  };
  switch (page.kind) {
    case PageKind::kCheckMenu:
    case PageKind::kCheckList:
      // Without a menu the choice stays kNone: picks and ticks are then refused, while plain
      // button answers still work.
      if (!menu) break;
      model.choice = PageModel::Choice::kCheck;
      if (page.kind == PageKind::kCheckMenu) {
        labels(std::min(ShownOptionCount(*menu, CHECK_MENU_CAPACITY), ChoosableCount(*menu)));
        // Hides Next or Finish when nothing is flagged, by the same rule the real check page
        // applies on opening.
        model.buttons = OpeningAdvanceButton(model.buttons, AnyFlagged(*menu)).buttons;
      } else {
        labels(ChoosableCount(*menu));
        model.clickKeepsNext = true;
        // A check list opens with its first row chosen if none was. This has to happen before the
        // flags are copied to shown below, or the listener would see the state before opening.
        if (model.rows > 0 && !AnyFlagged(*menu)) SetFlag(*menu, 0, 1);
      }
      shown.choice = ShownPage::Choice::kFlags;
      for (int i = 0; i < model.rows; ++i) shown.flags.push_back(FlagOf(*menu, i));
      break;
    case PageKind::kRadioMenu:
    case PageKind::kRadioList:
      if (!menu) break;
      model.choice = PageModel::Choice::kRadio;
      labels(page.kind == PageKind::kRadioMenu ? ShownOptionCount(*menu, RADIO_MENU_CAPACITY)
                                               : ChoosableCount(*menu));
      model.selection = firstFlagged(menu->optionCount);
      // A list with no rows still gets selection 0, but no flag is written, since 0 is not below a
      // row count of 0.
      if (page.kind == PageKind::kRadioMenu || model.selection < model.rows)
        SetFlag(*menu, model.selection, 1);
      shown.choice = ShownPage::Choice::kIndex;
      shown.index = model.selection;
      break;
    case PageKind::kPlatform:
    case PageKind::kLanguage:
      model.choice = PageModel::Choice::kRadio;
      model.rows = std::min(static_cast<int>(page.items.size()), RADIO_CHOICE_CAPACITY);
      shown.items.assign(page.items.begin(), page.items.begin() + model.rows);
      // A preset selection outside the shown rows falls back to the first item.
      model.selection = page.selection >= 0 && page.selection < model.rows ? page.selection : 0;
      shown.choice = ShownPage::Choice::kIndex;
      shown.index = model.selection;
      break;
    case PageKind::kRegistration:
      model.choice = PageModel::Choice::kCheck;
      model.rows = std::min(static_cast<int>(page.items.size()), CHECK_CHOICE_CAPACITY);
      shown.items.assign(page.items.begin(), page.items.begin() + model.rows);
      // Rows without a given value start unticked and surplus values are ignored: three rows with
      // the single value 1 become 1, 0, 0.
      model.values.assign(static_cast<size_t>(model.rows), 0);
      for (int i = 0; i < model.rows && i < static_cast<int>(page.values.size()); ++i)
        model.values[static_cast<size_t>(i)] = page.values[static_cast<size_t>(i)];
      model.allowNone = page.allowNone;
      // allowNone plays no part here. With every value 0 the page opens without its advance
      // button, and allowNone counts only once a tick changes a box.
      model.buttons =
          OpeningAdvanceButton(model.buttons, std::any_of(model.values.begin(), model.values.end(),
                                                          [](int32_t v) { return v != 0; }))
              .buttons;
      shown.choice = ShownPage::Choice::kFlags;
      shown.flags = model.values;
      break;
    case PageKind::kAgreement:
      model.choice = PageModel::Choice::kAccept;
      model.buttons &= ~BTN_NEXT;  // Next only once the box is ticked
      shown.items.push_back(page.acceptText);
      shown.choice = ShownPage::Choice::kFlags;
      shown.flags = {0};
      break;
    case PageKind::kSummary:
    case PageKind::kText:
      break;
  }
  return model;
}

}  // namespace

bool ParseScriptedAnswer(const std::string& text, ScriptedAnswer& answer) {
  using Kind = ScriptedAnswer::Kind;
  // Starts from a fresh answer, so ticks or a label from an earlier parse into the same object
  // cannot remain.
  answer = ScriptedAnswer();
  answer.text = text;
  std::string rest;
  if (text == "next") {
    answer.kind = Kind::kNext;
  } else if (text == "back") {
    answer.kind = Kind::kBack;
  } else if (text == "finish") {
    answer.kind = Kind::kFinish;
  } else if (text == "cancel") {
    answer.kind = Kind::kCancel;
  } else if (text == "accept") {
    answer.kind = Kind::kAccept;
  } else if (StartsWith(text, "pick=", rest)) {
    answer.kind = Kind::kPick;
    return ParseIndex(rest, answer.index);
  } else if (StartsWith(text, "tick=", rest)) {
    answer.kind = Kind::kTick;
    size_t start = 0;
    // For "0,2" the first turn reads 0 and moves start to 2; the second finds no comma, reads 2
    // and moves start past the end. A trailing comma leaves one empty piece, which ParseIndex
    // refuses. An empty list skips the loop and means that no box is ticked.
    while (!rest.empty() && start <= rest.size()) {
      const size_t comma = std::min(rest.find(',', start), rest.size());
      int index = 0;
      if (!ParseIndex(rest.substr(start, comma - start), index)) return false;
      answer.ticks.push_back(index);
      start = comma + 1;
    }
  } else if (StartsWith(text, "fail=", rest)) {
    answer.kind = Kind::kFail;
    answer.label = rest;
  } else {
    return false;
  }
  return true;
}

ScriptedWizardUI::ScriptedWizardUI(std::deque<ScriptedAnswer> answers,
                                   ScriptedPageListener* listener)
    : m_answers(std::move(answers)), m_pListener(listener) {}

void ScriptedWizardUI::TakeLeadingFailures() {
  while (!m_answers.empty() && m_answers.front().kind == ScriptedAnswer::Kind::kFail) {
    m_failures.push_back(m_answers.front().label);
    m_answers.pop_front();
  }
}

// Each queued failure is spent by one matching call, so a label must be queued twice to fail
// twice. A failure queued behind a page's answer is not seen until that page has taken its answer.
bool ScriptedWizardUI::TakeFailure(const std::string& label) {
  TakeLeadingFailures();
  const auto found = std::find(m_failures.begin(), m_failures.end(), label);
  if (found == m_failures.end()) return false;
  m_failures.erase(found);
  return true;
}

PageAnswer ScriptedWizardUI::Refuse(const ScriptedAnswer& answer, const WizardPage& page,
                                    const std::string& why) {
  // The state and the reason are kept in members because the empty PageAnswer returned here does
  // not tell the caller what went wrong.
  m_state = State::kRefused;
  m_strRefusal = "answer \"" + answer.text + "\" does not fit the " + PageKindName(page.kind) +
                 " page: " + why;
  return PageAnswer{};
}

PageAnswer ScriptedWizardUI::RunPage(WizardPage& page) {
  if (Halted()) return PageAnswer{};
  ShownPage shown;
  PageModel model = OpenPage(page, shown);
  // Comes before the queue is looked at, so the page on which the script runs out is still
  // reported.
  if (m_pListener) m_pListener->OnPage(shown);

  TakeLeadingFailures();
  if (m_answers.empty()) {
    m_state = State::kStopped;
    return PageAnswer{};
  }
  // Copied, because pop_front destroys the element and the answer is needed until the end.
  const ScriptedAnswer answer = m_answers.front();
  m_answers.pop_front();

  using Kind = ScriptedAnswer::Kind;
  using Choice = PageModel::Choice;
  Menu* menu = page.menu;
  switch (answer.kind) {
    case Kind::kPick:
      if (model.choice != Choice::kRadio) return Refuse(answer, page, "it has nothing to pick");
      // A parsed index cannot be negative, so only the upper bound needs a test.
      if (answer.index >= model.rows) {
        return Refuse(answer, page, "it shows " + std::to_string(model.rows) + " items");
      }
      if (menu) {
        // Clearing comes first, so picking the row already chosen still ends with its flag at 1.
        SetFlag(*menu, model.selection, 0);
        SetFlag(*menu, answer.index, 1);
      }
      model.selection = answer.index;
      break;
    case Kind::kTick: {
      if (model.choice != Choice::kCheck) return Refuse(answer, page, "it has no boxes to tick");
      // All indexes are checked before any box changes, so a tick answer with one bad index leaves
      // the boxes as they were.
      for (int index : answer.ticks) {
        if (index >= model.rows) {
          return Refuse(answer, page, "it shows " + std::to_string(model.rows) + " boxes");
        }
      }
      bool clicked = false;
      bool anyTicked = false;
      // The answer names the complete set of ticked boxes, not boxes to toggle. With rows 0 and 1
      // ticked, "tick=1,2" clears row 0, keeps row 1 and ticks row 2.
      for (int i = 0; i < model.rows; ++i) {
        const int32_t value =
            std::find(answer.ticks.begin(), answer.ticks.end(), i) != answer.ticks.end() ? 1 : 0;
        // A menu's flags are changed in place, where the caller reads them. A page without a menu
        // collects its values in the model, and they leave through the result.
        int32_t& current =
            menu ? (*menu->selected)[static_cast<size_t>(i)] : model.values[static_cast<size_t>(i)];
        // Any value other than 0 counts as ticked, so going from 5 to 1 is no click, although the
        // stored value does become 1.
        if ((current != 0) != (value != 0)) clicked = true;
        current = value;
        anyTicked |= value != 0;
      }
      // A tick answer that changes no box stands for no click, so the buttons stay as the page
      // opened them. On a check list they stay in any case.
      if (clicked && !model.clickKeepsNext) {
        model.buttons =
            UpdateAdvanceButton(model.savedButtons, model.buttons, anyTicked || model.allowNone)
                .buttons;
      }
      break;
    }
    case Kind::kAccept:
      if (model.choice != Choice::kAccept) return Refuse(answer, page, "it has no box to accept");
      model.buttons |= BTN_NEXT;
      break;
    default:
      break;
  }

  // Computed after the answer has been applied, because a tick or an acceptance can bring the very
  // button that the next switch requires.
  const WizardButtonsShown buttons = ShownButtons(model.buttons);
  PageAnswer result;
  switch (answer.kind) {
    case Kind::kBack:
      if (!buttons.back) return Refuse(answer, page, "it shows no Back button");
      result.result = PAGE_BACK;
      break;
    case Kind::kFinish:
      if (!buttons.finish) return Refuse(answer, page, "it shows no Finish button");
      result.result = PAGE_FINISH;
      break;
    case Kind::kCancel:
      // Escape reaches the cancel path whether or not the button is shown.
      result.result = PAGE_CANCEL;
      break;
    // Pick, tick and accept press Next as well, so one answer both makes the choice and leaves the
    // page. A page showing Finish instead refuses them.
    default:
      if (!buttons.next) return Refuse(answer, page, "it shows no Next button");
      result.result = PAGE_NEXT;
      break;
  }
  result.selection = model.selection;
  // Stays empty for menu pages, whose ticks are already in the menu itself.
  result.values = model.values;
  // Refusals have returned earlier, so the listener hears only of answers that were carried out.
  if (m_pListener) m_pListener->OnAnswer(answer);
  return result;
}
