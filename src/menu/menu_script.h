#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_platforms.h"

// The in-memory form of a menu script: one Menu record per menu, each carrying
// copies of the file's header values, and the options of each menu.

constexpr int32_t MENU_CHECK = 1;
constexpr int32_t MENU_RADIO = 2;

constexpr int32_t OPTION_MENU = 0;
constexpr int32_t OPTION_HTML = 1;
constexpr int32_t OPTION_INSTALL_EPOC = 2;
constexpr int32_t OPTION_INSTALL_N9210 = 3;
constexpr int32_t OPTION_INSTALL_POCKETPC = 4;
constexpr int32_t OPTION_INSTALL_PALM = 5;
constexpr int32_t OPTION_EXE = 6;
constexpr int32_t OPTION_QUIT = 7;

// A text of the script, or none (an absent text).
using Text = std::optional<std::string>;

struct MenuOption {
  int32_t kind = OPTION_MENU;
  Text label;
  Text file;           // page, package name without extension, or program
  Text copyrightFile;  // EXEOPTION only: text to accept before the program runs
  int32_t targetMenu = 0;
  uint8_t autoRun = 0;  // written as AUTOMENUOPTION
};

struct Menu {
  int32_t index = 0;
  int32_t menuCount = 0;
  int32_t style = 0;  // MENU_CHECK, MENU_RADIO, or 0 for a number no MENU block introduced
  Text title;
  Text topText;
  Text bottomText;
  Text version;
  Text scriptFolder;  // the folder of the script file, no trailing backslash
  Text packageFolder;
  Text deviceName;
  Text registrationUrl;  // "-" when there is none
  int32_t optionCount = 0;
  // The options stored, in order (optionCount of them), with room reserved for
  // the declared number of choices; absent in a header-only script.
  std::optional<std::vector<MenuOption>> options;
  int32_t deviceCode = 0;
  std::optional<std::vector<int32_t>> selected;  // one flag per declared choice
  uint8_t autoRun = 0;
};

struct MenuScript {
  std::vector<Menu> menus;  // menus.size() is every record's menuCount
};

// Releases a script and everything it owns; an absent script is ignored.
void FreeMenuScript(std::unique_ptr<MenuScript>& script);

// Blanks are the bytes 0x01 to 0x20. Returns a pointer into the same buffer:
// leading blanks skipped, trailing ones cut by a new terminator.
char* TrimBlanks(char* text);

class ScriptFile;
constexpr int SCRIPT_LINE_BUFFER = 1024;
// The next significant line (trimmed, neither empty nor a ";" comment); null at
// the end of the file. buffer (SCRIPT_LINE_BUFFER bytes) is the caller's; the
// line may lie in it or in the file's own buffer, and is valid until the next
// read. Physical lines longer than 1023 bytes arrive in pieces of 1023 bytes.
char* ReadScriptLine(ScriptFile& file, char* buffer);
// The same, also giving the line's length.
char* ReadScriptLine(ScriptFile& file, char* buffer, size_t& length);

// Rewrites a text in place into its search key: ASCII capitals to small
// letters, accented Latin letters to their base letter, punctuation that should
// not order labels to spaces, everything else above 0x7F to "@".
void FoldSearchKey(char* text);
void FoldSearchKey(std::string& text);

// The option whose label's search key equals typedText apart from the case of
// ASCII letters, else the one at which typedText would be inserted (or the
// last); -1 for an empty typedText or a menu without options. The labels must be
// sorted by their search keys.
int FindOptionByPrefix(const Menu& menu, const char* typedText);
