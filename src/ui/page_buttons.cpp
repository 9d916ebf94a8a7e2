/*
 * Decides by plain arithmetic on flags and ids which wizard buttons show, what a command does and
 * when the advance button comes or goes. No function here keeps state or touches a window: callers
 * pass in the current flags and apply the returned value themselves, so real and scripted pages
 * can follow the same rules.
 */
#include "ui/page_buttons.h"

#include "platform/message_box.h"

WizardButtonsShown ShownButtons(int flags) {
  WizardButtonsShown shown;
  shown.back = (flags & BTN_BACK) != 0;
  shown.finish = (flags & BTN_FINISH) != 0;
  // Relies on finish being set just above. Flags 10 (Next and Finish) show Finish alone.
  shown.next = (flags & BTN_NEXT) != 0 && !shown.finish;
  shown.cancel = (flags & BTN_CANCEL) != 0;
  return shown;
}

CommandRoute RouteCommand(int id, CommandFocus focus, bool advanceShown) {
  const CommandRoute nothing{CommandAction::kNothing, 0};
  switch (id) {
    case PAGE_NEXT:
      // The dialog manager turns Enter into command 1 with the focus left where
      // it was, also on our owner-drawn buttons.
      switch (focus) {
        case CommandFocus::kNextButton:
          return {CommandAction::kEnd, PAGE_NEXT};
        case CommandFocus::kBackButton:
          return {CommandAction::kEnd, PAGE_BACK};
        case CommandFocus::kFinishButton:
          return {CommandAction::kEnd, PAGE_FINISH};
        case CommandFocus::kCancelButton:
          return {CommandAction::kCancelPath, 0};
        case CommandFocus::kOther:
          return advanceShown ? CommandRoute{CommandAction::kEnd, PAGE_NEXT} : nothing;
      }
      return nothing;
    case PAGE_CANCEL:
      return {CommandAction::kCancelPath, 0};
    case PAGE_FINISH:
      // Only the Finish button itself finishes: a command 6 from anywhere else
      // (another control's notification) must not end the wizard.
      return focus == CommandFocus::kFinishButton ? CommandRoute{CommandAction::kEnd, PAGE_FINISH}
                                                  : nothing;
    default:
      // Back's own command, 7, also takes this route and is left to the page's handlers.
      return {CommandAction::kDefault, 0};
  }
}

bool CancelConfirmed(bool confirmCancel, int answer) {
  return !confirmCancel || answer == ANSWER_YES;
}

// The saved flags choose the button and the current flags are what gets changed, because a hidden
// button is missing from the current ones. With saved 3 and current 1, available gives 3 with Next
// shown; with current 3 and nothing available the result is 1.
AdvanceChange UpdateAdvanceButton(int savedButtons, int buttons, bool available) {
  AdvanceChange change;
  change.buttons = buttons;
  change.show = available;
  int flag = 0;
  if (savedButtons & BTN_NEXT) {
    flag = BTN_NEXT;
    change.button = AdvanceButton::kNext;
  } else if (savedButtons & BTN_FINISH) {
    flag = BTN_FINISH;
    change.button = AdvanceButton::kFinish;
  } else {
    return change;
  }
  change.buttons = available ? buttons | flag : buttons & ~flag;
  return change;
}

AdvanceChange OpeningAdvanceButton(int buttons, bool anyChosen) {
  if (anyChosen || !(buttons & (BTN_NEXT | BTN_FINISH))) {
    AdvanceChange unchanged;
    unchanged.buttons = buttons;
    return unchanged;
  }
  // Nothing has been hidden yet at opening, so the current flags also serve as the saved ones.
  return UpdateAdvanceButton(buttons, buttons, false);
}
