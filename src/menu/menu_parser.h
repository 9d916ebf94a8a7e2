#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "menu/menu_script.h"

// Result codes of ParseMenuScript; each failure has shown its message first.
constexpr int32_t PARSE_OK = 0;
constexpr int32_t PARSE_ERR_FILE = -1;       // script or additional file not read
constexpr int32_t PARSE_ERR_STATE = -2;      // neither MENU nor SWITCHTO
constexpr int32_t PARSE_ERR_NUMBER = -3;     // menu number or number of choices
constexpr int32_t PARSE_ERR_KEYWORD = -4;    // unknown line inside a menu
constexpr int32_t PARSE_ERR_TEXT = -6;       // a text block over 1023 bytes
constexpr int32_t PARSE_ERR_OPERAND1 = -9;   // end of file before an option's first operand
constexpr int32_t PARSE_ERR_OPERAND2 = -10;  // ... before its second
constexpr int32_t PARSE_ERR_DEVICE = -30;    // not one of the four device names
constexpr int32_t PARSE_ERR_HEADER = -31;    // a header line missing or the wrong device
constexpr int32_t PARSE_ERR_NO_MENU_COUNT = -32;
constexpr int32_t PARSE_ERR_MENU_COUNT = -33;
constexpr int32_t PARSE_ERR_RECORDS = -34;
constexpr int32_t PARSE_ERR_MENUS_FOUND = -91;
constexpr int32_t PARSE_ERR_EOF = -95;
constexpr int32_t PARSE_ERR_OPTIONS = -97;
constexpr int32_t PARSE_ERR_MEMORY = -99;
constexpr int32_t PARSE_ERR_INTERRUPTED = -200;

// The caption of the progress window of a full read; ReloadMenuScript sets it.
extern std::string g_strProgressCaption;

// Reads the .mnu file at path (a full path with a backslash before the name)
// into script: only the header and the first MENU line when headerOnly, with a
// progress window the user may cancel when showProgress. The script is stored
// as soon as its menu records exist, so after a failure it holds what was built.
// Every line handled is echoed to the standard error stream as "[line]".
//
// With failure given, a failure also says there where and why it happened.
struct ScriptFailure;
int32_t ParseMenuScript(const std::string& path, std::unique_ptr<MenuScript>& script,
                        bool headerOnly, bool showProgress, ScriptFailure* failure = nullptr);

// What a failed parse leaves out of its message, for a front end that can say
// more than the message box: the command-line tool.
struct ScriptFailure {
  std::string message;  // as the box showed it
  // The file being read: the script, or a file that a SWITCHTO line named.
  std::string path;
  // The line at fault, from 1; 0 where the file ended before what was due.
  int line = 0;
  // The system's reason where a file could not be opened, else 0.
  int systemError = 0;
  // The file that a failing SWITCHTO line names.
  std::string switchPath;
  // Our own account where the message needs one.
  std::string detail;
};

// Reads the script in slot again, in full and with progress, from the file its
// first menu names.
int32_t ReloadMenuScript(std::unique_ptr<MenuScript>& slot);
