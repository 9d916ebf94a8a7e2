#pragma once

// The wizard buttons of every page: which ones the caller asks for, what each
// one answers, how Enter and Escape reach them, and how Next (or Finish) comes
// and goes with the user's choice on the check pages.

// Button flags of SetButtons.
constexpr int BTN_BACK = 1;
constexpr int BTN_NEXT = 2;
constexpr int BTN_CANCEL = 4;
constexpr int BTN_FINISH = 8;

// Page results, which are also the buttons' control ids.
constexpr int PAGE_NEXT = 1;    // IDOK
constexpr int PAGE_CANCEL = 2;  // IDCANCEL
constexpr int PAGE_FINISH = 6;
constexpr int PAGE_BACK = 7;
constexpr int IDC_FINISH = PAGE_FINISH;
constexpr int IDC_BACK = PAGE_BACK;

// Ids of the pages' own controls.
constexpr int IDC_FIRST_ITEM = 2258;  // option or item i is IDC_FIRST_ITEM + i
constexpr int IDC_ACCEPT = 2259;
constexpr int IDC_RADIO_LIST = 2271;
constexpr int IDC_CHECK_LIST = 2279;

// What the page shows of its wizard buttons when it opens.
struct WizardButtonsShown {
  bool back = false;
  bool next = false;
  bool finish = false;
  bool cancel = false;
  bool operator==(const WizardButtonsShown& other) const {
    return back == other.back && next == other.next && finish == other.finish &&
           cancel == other.cancel;
  }
};
// Finish takes the place of Next: with both flags only Finish shows.
WizardButtonsShown ShownButtons(int flags);

// Where the keyboard focus is when a command arrives.
enum class CommandFocus { kNextButton, kBackButton, kFinishButton, kCancelButton, kOther };

enum class CommandAction {
  kEnd,         // end the page with the route's result
  kCancelPath,  // ask (when the page asks) and end with PAGE_CANCEL
  kNothing,     // swallow the command
  kDefault,     // the page's own handlers: Back ends with PAGE_BACK, options go to the page
};

struct CommandRoute {
  CommandAction action = CommandAction::kNothing;
  int result = 0;  // for kEnd
  bool operator==(const CommandRoute& other) const {
    return action == other.action && result == other.result;
  }
};

// Enter arrives as command 1 whatever has the focus, Escape as command 2; a
// focused button tells which of them the user meant. advanceShown: the Next or
// the Finish button is visible.
CommandRoute RouteCommand(int id, CommandFocus focus, bool advanceShown);

// The answer that lets the cancel path end the page.
bool CancelConfirmed(bool confirmCancel, int answer);

// The button that moves the wizard on, as the check pages show and hide it:
// Next when the caller asked for Next, else Finish when it asked for Finish.
enum class AdvanceButton { kNone, kNext, kFinish };

struct AdvanceChange {
  int buttons = 0;  // the page's flags afterwards
  AdvanceButton button = AdvanceButton::kNone;
  bool show = false;  // show (true) or hide (false) that button
};

// After a click: the advance button is there while choosing on is possible.
AdvanceChange UpdateAdvanceButton(int savedButtons, int buttons, bool available);

// When the page opens with nothing chosen: the advance button is hidden, Next
// if the flags hold Next, else Finish. Nothing changes when something is chosen
// or the caller gave neither.
AdvanceChange OpeningAdvanceButton(int buttons, bool anyChosen);
