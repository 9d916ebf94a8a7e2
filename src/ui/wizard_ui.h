#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menu/menu_script.h"
#include "platform/seam.h"

// Where the wizard's rules meet its pages. The rules describe the page they
// want (its kind, texts, items, starting choice and button flags) and get back
// the page's result and the user's choice; on Windows the skinned pages of
// this folder show it, elsewhere a scripted stand-in answers it.

enum class PageKind {
  kPlatform,      // the device platforms (a radio choice page)
  kLanguage,      // the menu folders of the chosen platform (a radio choice page)
  kCheckMenu,     // a short check-box menu
  kRadioMenu,     // a short radio-button menu
  kCheckList,     // a long check-box menu
  kRadioList,     // a long radio-button menu
  kSummary,       // what is about to be installed (a text page)
  kAgreement,     // a text to accept
  kText,          // a plain text page (no platform can be served)
  kRegistration,  // the closing offer to open the registration page (a check choice page)
};

// "platform", "language", "check-menu", ...: the names the command-line tool uses.
const char* PageKindName(PageKind kind);

struct WizardPage {
  PageKind kind = PageKind::kText;
  // Absent where the rules set none: the page then shows nothing there.
  Text caption;
  Text topText;
  Text bottomText;
  Text versionText;
  int buttons = 0;  // BTN_BACK | BTN_NEXT | BTN_CANCEL | BTN_FINISH, as the rules give them
  bool confirmCancel = true;

  // Menu pages work on the menu record itself: its selection flags follow the
  // user's clicks, and the caller reads the choice from it afterwards.
  Menu* menu = nullptr;

  // Choice pages: the item texts in order; the radio page's starting item; the
  // check page's starting values, one per item (missing ones are 0).
  std::vector<Text> items;
  int selection = 0;
  std::vector<int32_t> values;
  bool allowNone = false;  // check choice: Next stays after a click with nothing checked

  // Text, summary and agreement pages; the agreement's box label.
  std::string body;
  Text acceptText;
};

struct PageAnswer {
  bool created = true;          // false: the page object could not be allocated
  int result = -1;              // PAGE_NEXT, PAGE_CANCEL, PAGE_FINISH, PAGE_BACK; -1 no window
  int selection = 0;            // radio pages: the chosen option or item
  std::vector<int32_t> values;  // check choice page: each item's value at the end
};

class WizardUI {
 public:
  virtual ~WizardUI() = default;
  // Shows the page modally and waits for the user.
  virtual PageAnswer RunPage(WizardPage& page) = 0;
  static WizardUI& Default();
};

inline WizardUI& TheWizardUI() { return Seam<WizardUI>::Get(); }

// How many rows each page can hold; options or items beyond are not shown.
constexpr int CHECK_MENU_CAPACITY = 20;
constexpr int RADIO_MENU_CAPACITY = 12;
constexpr int CHECK_CHOICE_CAPACITY = 20;
constexpr int RADIO_CHOICE_CAPACITY = 12;

// The rows a menu can show: its options, within the page's capacity.
int ShownOptionCount(const Menu& menu, int capacity);
// The options that can be chosen: those stored that also have a selection flag.
int ChoosableCount(const Menu& menu);
// Option i's selection flag (0 outside the flags), set only inside them.
int32_t FlagOf(const Menu& menu, int i);
void SetFlag(Menu& menu, int i, int32_t value);
bool AnyFlagged(const Menu& menu);
