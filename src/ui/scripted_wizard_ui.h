#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ui/wizard_ui.h"

// The wizard's pages answered from a list instead of by a user: each page takes
// the next answer, as a user would give it on that page (a click on an item,
// then a button), and refuses one that the page, as it would be shown, offers
// no way to give. Shared by the native tests and "setuptool walk".

struct ScriptedAnswer {
  enum class Kind {
    kNext,    // "next"
    kBack,    // "back"
    kFinish,  // "finish"
    kCancel,  // "cancel": Cancel (or Escape), the question answered Yes
    kPick,    // "pick=N": item N of a radio or choice page, then Next
    kTick,    // "tick=N,M,...": exactly these boxes of a check page or list, then Next
    kAccept,  // "accept": the acceptance box ticked, then Next
    kFail,    // "fail=LABEL": the next install of the option so labelled fails
  };
  Kind kind = Kind::kNext;
  int index = 0;           // kPick
  std::vector<int> ticks;  // kTick, 0-based
  std::string label;       // kFail
  std::string text;        // as written
};

// False when the text is none of the answers above.
bool ParseScriptedAnswer(const std::string& text, ScriptedAnswer& answer);

// A page as it opens, for whoever watches the walk.
struct ShownPage {
  const WizardPage* page = nullptr;
  std::vector<Text> items;  // labels or item texts shown, in order
  // Check pages (and the agreement's box): one flag per item; radio pages: the
  // chosen item; neither on pages without a choice.
  enum class Choice { kNone, kFlags, kIndex } choice = Choice::kNone;
  std::vector<int32_t> flags;
  int index = 0;
};

class ScriptedPageListener {
 public:
  virtual void OnPage(const ShownPage& shown) = 0;
  virtual void OnAnswer(const ScriptedAnswer& answer) = 0;

 protected:
  ~ScriptedPageListener() = default;
};

class ScriptedWizardUI : public WizardUI {
 public:
  enum class State {
    kWalking,
    kStopped,  // a page waited and no answer was left
    kRefused,  // a page was given an answer it offers no way to give
  };

  explicit ScriptedWizardUI(std::deque<ScriptedAnswer> answers,
                            ScriptedPageListener* listener = nullptr);

  // Once stopped or refused, every further page ends at once, unreported, as
  // one whose window could not be created: the rules then wind down without
  // acting on anything.
  PageAnswer RunPage(WizardPage& page) override;

  State GetState() const { return m_state; }
  bool Halted() const { return m_state != State::kWalking; }
  // Why the refused answer did not fit.
  const std::string& Refusal() const { return m_strRefusal; }
  // Takes the fail answers at the head of the list, then one given for this
  // label, if any: true when the install of that option is to fail.
  bool TakeFailure(const std::string& label);
  // The answers not taken (fail answers never used included).
  const std::deque<ScriptedAnswer>& Remaining() const { return m_answers; }

 private:
  void TakeLeadingFailures();
  PageAnswer Refuse(const ScriptedAnswer& answer, const WizardPage& page, const std::string& why);

  std::deque<ScriptedAnswer> m_answers;
  std::vector<std::string> m_failures;
  ScriptedPageListener* m_pListener;
  State m_state = State::kWalking;
  std::string m_strRefusal;
};
