#include "menu/menu_parser.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <set>

#include "menu/script_file.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/system_error.h"
#include "platform/text.h"
#include "resources/language_texts.h"
#include "resources/resource_config.h"

// A menu script, as the people who write distributions know it:
//
//   PALM                     device name; the file is named after it (PALM.mnu)
//   3                        number of menus, 1 to 999
//   Demo Suite               application name (every menu's title)
//   1.0                      version
//   http://example.com/reg   registration address, "-" for none
//   MENU 0 2 RADIOBUTTONS english
//   TOPTEXT
//   Choose one.
//   *
//   MENUOPTION
//   Games
//   1
//   QUIT
//   Leave
//   SWITCHTO more.mnu        more menu blocks in another file of the folder
//   ...
//   END
//
// Blank lines and ";" comments may stand anywhere; keywords match in any case.

std::string g_strProgressCaption;

namespace {

enum class Failure {
  kCouldNotRead,
  kDeviceExpected,
  kWrongDevice,
  kUnknownDevice,
  kMenuCountExpected,
  kWeirdMenuCount,
  kRecords,
  kNameExpected,
  kVersionExpected,
  kUrlExpected,
  kInterrupted,
  kUnexpectedEof,
  kSwitchNotFound,
  kSwitchUnreadable,
  kBadMenuNumber,
  kBadChoices,
  kOptionsMemory,
  kMenuOrSwitch,
  kUnknownKeyword,
  kOperand1,
  kOperand2,
  kOptionCount,
  kMenusFound,
  kTextTooLong,
};

struct FailureText {
  const char* message;
  int32_t code;
};

// Indexed by Failure; the messages are the ones distribution authors know.
const FailureText kFailures[] = {
    {"Could not read menu file", PARSE_ERR_FILE},
    {"Device name expected", PARSE_ERR_HEADER},
    {"Wrong device name specified", PARSE_ERR_HEADER},
    {"Unknown device name", PARSE_ERR_DEVICE},
    {"Nr of menu's expected", PARSE_ERR_NO_MENU_COUNT},
    {"Weird nr of menu's specified", PARSE_ERR_MENU_COUNT},
    {"Out of memory", PARSE_ERR_RECORDS},
    {"Application name expected", PARSE_ERR_HEADER},
    {"Version number expected", PARSE_ERR_HEADER},
    {"Registration URL expected", PARSE_ERR_HEADER},
    {"User interruption", PARSE_ERR_INTERRUPTED},
    {"Unexpected end of file", PARSE_ERR_EOF},
    {"additional menu file is not found", PARSE_ERR_FILE},
    {"Could not read additional menu file", PARSE_ERR_FILE},
    {"BAD MENU NUMBER", PARSE_ERR_NUMBER},
    {"BAD NRCHOICES NUMBER", PARSE_ERR_NUMBER},
    {"Out of memory", PARSE_ERR_MEMORY},
    {"MENU or SWITCHTO expected", PARSE_ERR_STATE},
    {"Unknown menu keyword", PARSE_ERR_KEYWORD},
    {"Unexpected end of option", PARSE_ERR_OPERAND1},
    {"Unexpected end of option", PARSE_ERR_OPERAND2},
    {"Bad nr of options in mneu", PARSE_ERR_OPTIONS},
    {"Bad nr of menu's found", PARSE_ERR_MENUS_FOUND},
    {"Buffer too long", PARSE_ERR_TEXT},
};

enum State { kExpectMenu = 0, kInMenu = 1, kInTitle, kInTopText, kInBottomText, kInVersion };

struct TextBlock {
  const char* keyword;
  size_t length;
  State state;
};
const TextBlock kTextBlocks[] = {{"TITLE", 5, kInTitle},
                                 {"TOPTEXT", 7, kInTopText},
                                 {"BOTTOMTEXT", 10, kInBottomText},
                                 {"VERSION", 7, kInVersion}};

enum class Operands { kLabel, kLabelAndValue, kLabelValueCopyright };

// Most lines of a large script are option keywords: a line is compared only
// with keywords of its own length, and since keywords are all letters, OR-ing
// 0x20 into a byte folds exactly the letters (keywords are kept in capitals).
inline bool IsKeyword(const char* line, size_t length, const char* keyword, size_t keywordLength) {
  if (length != keywordLength) return false;
  for (size_t i = 0; i < length; ++i) {
    if ((line[i] | 0x20) != (keyword[i] | 0x20)) return false;
  }
  return true;
}
constexpr int32_t kInstallKind = -1;  // stands for the script's device code

struct OptionKeyword {
  const char* keyword;
  size_t length;
  int32_t kind;
  Operands operands;
  uint8_t autoRun;
};
const OptionKeyword kOptionKeywords[] = {
    {"INSTALLOPTION", 13, kInstallKind, Operands::kLabelAndValue, 0},
    {"I", 1, kInstallKind, Operands::kLabelAndValue, 0},
    {"MENUOPTION", 10, OPTION_MENU, Operands::kLabelAndValue, 0},
    {"AUTOMENUOPTION", 14, OPTION_MENU, Operands::kLabelAndValue, 1},
    {"HTMLOPTION", 10, OPTION_HTML, Operands::kLabelAndValue, 0},
    {"EXEOPTION", 9, OPTION_EXE, Operands::kLabelValueCopyright, 0},
    {"QUIT", 4, OPTION_QUIT, Operands::kLabel, 0},
};

// Every line goes to the standard error stream; buffered so that a long script
// costs a write per 64 KiB, not per line, and flushed before any message so the
// two keep their order.
class Echo {
 public:
  Echo() { buffer_.reserve(kFlushAt + 2 * SCRIPT_LINE_BUFFER); }
  ~Echo() { Flush(); }
  void Line(const char* line, size_t length) {
    buffer_ += '[';
    buffer_.append(line, length);
    buffer_ += "]\n";
    if (buffer_.size() >= kFlushAt) Flush();
  }
  void Flush() {
    if (buffer_.empty()) return;
    std::fwrite(buffer_.data(), 1, buffer_.size(), stderr);
    std::fflush(stderr);
    buffer_.clear();
  }

 private:
  static constexpr size_t kFlushAt = 64 * 1024;
  std::string buffer_;
};

const char* SkipBlanks(const char* p) {
  while (*p && static_cast<unsigned char>(*p) <= 0x20) ++p;
  return p;
}

// A word of a MENU line ends at a blank or at a byte of 0x80 and above.
const char* SkipWord(const char* p) {
  while (*p && static_cast<unsigned char>(*p) > 0x20 && static_cast<unsigned char>(*p) < 0x80) ++p;
  return p;
}

// An optional sign and decimal digits; what follows is ignored, no digits read
// as 0. Saturates instead of overflowing: any such number is out of range anyway.
int32_t ReadNumber(const char* p) {
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (value < INT64_C(1) << 40) value = value * 10 + (*p - '0');
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

std::string LowerAscii(std::string text) {
  for (char& c : text) c = FoldAscii(c);
  return text;
}

// The failures that the end of a file brings: no line is at fault.
bool AtTheEnd(Failure failure) {
  switch (failure) {
    case Failure::kDeviceExpected:
    case Failure::kMenuCountExpected:
    case Failure::kNameExpected:
    case Failure::kVersionExpected:
    case Failure::kUrlExpected:
    case Failure::kUnexpectedEof:
    case Failure::kOperand1:
    case Failure::kOperand2:
    case Failure::kCouldNotRead:
    case Failure::kInterrupted:
      return true;
    default:
      return false;
  }
}

class Parser {
 public:
  Parser(bool headerOnly, bool showProgress, ScriptFailure* failure)
      : headerOnly_(headerOnly), showProgress_(showProgress), failure_(failure) {}

  int32_t Run(const std::string& path, std::unique_ptr<MenuScript>& script);

 private:
  int32_t Fail(Failure failure, int systemError = 0, const std::string& switchPath = std::string(),
               const char* detail = "") {
    echo_.Flush();
    const FailureText& text = kFailures[static_cast<int>(failure)];
    if (failure_) {
      failure_->message = text.message;
      failure_->path = currentPath_;
      failure_->line = AtTheEnd(failure) ? 0 : handledLine_;
      failure_->systemError = systemError;
      failure_->switchPath = switchPath;
      failure_->detail = detail;
    }
    AfxMessageBox(text.message, BOX_ICONWARNING);
    return text.code;
  }
  // The line just read is the one handled now.
  const char* Read(char* buffer, size_t& length) {
    const char* line = ReadScriptLine(file_, buffer, length);
    handledLine_ = file_.LineNumber();
    return line;
  }

  int32_t ReadHeader(const std::string& path, std::unique_ptr<MenuScript>& script);
  void OpenProgress();
  // One pass handles one line; kContinue until the parse has its result.
  static constexpr int32_t kContinue = 1;
  int32_t HandleExpectMenu(const char* line);
  int32_t HandleMenuLine(const char* line);
  int32_t HandleInMenu(const char* line, size_t length);
  int32_t HandleOption(const OptionKeyword& keyword);
  int32_t HandleText(const char* line);
  bool MenuComplete() const { return !surplus_ && menus_[current_].optionCount == declared_; }

  const bool headerOnly_;
  const bool showProgress_;
  ScriptFailure* const failure_;
  std::string currentPath_;  // of the file being read
  int handledLine_ = 0;      // its line being handled
  int pendingLine_ = 0;      // the line that the pending line came from
  Echo echo_;
  ScriptFile file_;
  std::string folderPrefix_;  // the first file's folder, with its backslash
  char line_[SCRIPT_LINE_BUFFER] = {};
  std::string text_;
  std::string appName_, version_, registrationUrl_;
  int platform_ = 0;
  int32_t menuCount_ = 0;
  Menu* menus_ = nullptr;  // the records of the script being built
  State state_ = kExpectMenu;
  int32_t current_ = 0;
  int32_t declared_ = 0;
  int32_t menusSeen_ = 0;
  bool surplus_ = false;
  std::string pending_;
  bool hasPending_ = false;
  std::set<std::string> switchedTo_;
  std::unique_ptr<ProgressWindow> progress_;
  uint8_t running_ = 1;
  bool updatedOnce_ = false;
  uint32_t lastUpdate_ = 0;
};

int32_t Parser::ReadHeader(const std::string& path, std::unique_ptr<MenuScript>& script) {
  const std::string::size_type slash = path.rfind('\\');
  folderPrefix_ = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
  currentPath_ = path;
  if (!file_.Open(path)) return Fail(Failure::kCouldNotRead, LastSystemError());

  size_t length;
  const char* line = Read(line_, length);
  if (!line) return Fail(Failure::kDeviceExpected);
  // The first line must begin with the file's own name: a script copied to the
  // wrong platform's name is refused.
  const std::string stem = fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : "";
  if (std::strncmp(line, stem.c_str(), stem.size()) != 0) return Fail(Failure::kWrongDevice);
  platform_ = -1;
  for (int p = 0; p < PLATFORM_COUNT && platform_ < 0; ++p) {
    if (EqualsNoCase(line, g_deviceNames[p])) platform_ = p;
  }
  if (platform_ < 0) return Fail(Failure::kUnknownDevice);

  line = Read(line_, length);
  if (!line) return Fail(Failure::kMenuCountExpected);
  menuCount_ = ReadNumber(line);
  if (menuCount_ < 1 || menuCount_ > 999) return Fail(Failure::kWeirdMenuCount);
  if (headerOnly_) menuCount_ = 1;

  std::unique_ptr<MenuScript> built;
  try {
    built.reset(new MenuScript);
    built->menus.resize(static_cast<size_t>(menuCount_));
  } catch (const std::bad_alloc&) {
    return Fail(Failure::kRecords);
  }
  const std::string scriptFolder =
      slash == std::string::npos ? std::string() : path.substr(0, slash);
  for (int32_t i = 0; i < menuCount_; ++i) {
    Menu& menu = built->menus[i];
    menu.index = i;
    menu.menuCount = menuCount_;
    menu.deviceCode = platform_ + 2;
    menu.scriptFolder = scriptFolder;
    menu.deviceName = std::string(g_deviceNames[platform_]);
  }
  script = std::move(built);
  menus_ = script->menus.data();

  const Failure missing[3] = {Failure::kNameExpected, Failure::kVersionExpected,
                              Failure::kUrlExpected};
  std::string* copies[3] = {&appName_, &version_, &registrationUrl_};
  for (int i = 0; i < 3; ++i) {
    line = Read(line_, length);
    if (!line) return Fail(missing[i]);
    *copies[i] = line;
  }
  return kContinue;
}

void Parser::OpenProgress() {
  running_ = 1;
  progress_ = CreateProgressWindow(&running_, false, g_strProgressCaption);
  if (!progress_) return;
  const char* text = TheConfig().GetText(TEXT_READING_SCRIPT);
  progress_->SetText(text ? text : "", 0, menuCount_);
}

int32_t Parser::Run(const std::string& path, std::unique_ptr<MenuScript>& script) {
  int32_t result = ReadHeader(path, script);
  if (result != kContinue) return result;
  if (showProgress_) OpenProgress();

  for (;;) {
    // Drawing and pumping at most twice a second keeps the parse fast.
    if (progress_) {
      const uint32_t now = TickCount();
      if (!updatedOnce_ || now - lastUpdate_ >= 500) {
        progress_->SetPos(current_);
        progress_->PumpMessages();
        lastUpdate_ = now;
        updatedOnce_ = true;
        if (!running_) return Fail(Failure::kInterrupted);
      }
    }
    const char* line;
    size_t length;
    if (hasPending_) {
      hasPending_ = false;
      std::memcpy(line_, pending_.c_str(), pending_.size() + 1);
      line = line_;
      length = pending_.size();
      handledLine_ = pendingLine_;
    } else {
      line = Read(line_, length);
      if (!line) return Fail(Failure::kUnexpectedEof);
    }
    echo_.Line(line, length);

    switch (state_) {
      case kExpectMenu:
        result = HandleExpectMenu(line);
        break;
      case kInMenu:
        result = HandleInMenu(line, length);
        break;
      default:
        result = HandleText(line);
        break;
    }
    if (result != kContinue) return result;
  }
}

int32_t Parser::HandleExpectMenu(const char* line) {
  if (StartsWithNoCase(line, "SWITCHTO ")) {
    char name[SCRIPT_LINE_BUFFER];
    std::strcpy(name, line + 9);
    const std::string next = folderPrefix_ + TrimBlanks(name);
    if (!PathExists(next)) return Fail(Failure::kSwitchNotFound, 0, next);
    // The next file is always named from the first file's folder, so a chain of
    // switches that comes back to a file it has read repeats itself for ever.
    if (!switchedTo_.insert(LowerAscii(next)).second) {
      return Fail(Failure::kSwitchUnreadable, 0, next,
                  "read already: the SWITCHTO lines go round in a circle");
    }
    if (!file_.Open(next)) return Fail(Failure::kSwitchUnreadable, LastSystemError(), next);
    currentPath_ = next;
    return kContinue;
  }
  if (StartsWithNoCase(line, "MENU ")) return HandleMenuLine(line);
  return Fail(Failure::kMenuOrSwitch);
}

int32_t Parser::HandleMenuLine(const char* line) {
  const char* p = SkipBlanks(line + 5);
  const int32_t number = ReadNumber(p);
  if (number < 0 || number >= menuCount_) return Fail(Failure::kBadMenuNumber);
  p = SkipBlanks(SkipWord(p));
  const int32_t choices = ReadNumber(p);
  if (choices < 1 || choices > 9998) return Fail(Failure::kBadChoices);
  p = SkipBlanks(SkipWord(p));
  const bool radio = StartsWithNoCase(p, "RADIOBUTTONS");

  Menu& menu = menus_[number];
  if (!headerOnly_) {
    try {
      // Room for the declared choices; options are added as they come, so
      // options->size() is always optionCount.
      menu.options.emplace();
      menu.options->reserve(static_cast<size_t>(choices));
      menu.selected.emplace(static_cast<size_t>(choices), 0);
    } catch (const std::bad_alloc&) {
      return Fail(Failure::kOptionsMemory);
    }
  }
  menu.style = radio ? MENU_RADIO : MENU_CHECK;
  p = SkipBlanks(SkipWord(p));
  menu.packageFolder = *p ? std::string(p) : *menu.deviceName;
  menu.title = appName_;
  menu.version = version_;
  menu.registrationUrl = registrationUrl_;
  menu.topText.reset();
  menu.bottomText.reset();
  menu.optionCount = headerOnly_ ? choices : 0;

  current_ = number;
  declared_ = choices;
  surplus_ = false;
  ++menusSeen_;
  state_ = kInMenu;
  return headerOnly_ ? PARSE_OK : kContinue;
}

int32_t Parser::HandleInMenu(const char* line, size_t length) {
  for (const OptionKeyword& keyword : kOptionKeywords) {
    if (IsKeyword(line, length, keyword.keyword, keyword.length)) return HandleOption(keyword);
  }
  if (IsKeyword(line, length, "END", 3)) {
    if (menusSeen_ != menuCount_) return Fail(Failure::kMenusFound);
    if (!MenuComplete()) return Fail(Failure::kOptionCount);
    return PARSE_OK;
  }
  for (const TextBlock& block : kTextBlocks) {
    if (IsKeyword(line, length, block.keyword, block.length)) {
      text_.clear();
      state_ = block.state;
      return kContinue;
    }
  }
  if (StartsWithNoCase(line, "MENU ") || StartsWithNoCase(line, "SWITCHTO ")) {
    if (!MenuComplete()) return Fail(Failure::kOptionCount);
    pending_ = line;
    pendingLine_ = handledLine_;
    hasPending_ = true;
    state_ = kExpectMenu;
    return kContinue;
  }
  return Fail(Failure::kUnknownKeyword);
}

int32_t Parser::HandleOption(const OptionKeyword& keyword) {
  // Operands are plain significant lines: neither echoed nor taken as keywords.
  MenuOption option;
  option.kind = keyword.kind == kInstallKind ? platform_ + 2 : keyword.kind;
  option.autoRun = keyword.autoRun;
  size_t length;
  const char* line = ReadScriptLine(file_, line_, length);
  if (!line) return Fail(Failure::kOperand1);
  option.label.emplace(line, length);
  if (keyword.operands != Operands::kLabel) {
    line = ReadScriptLine(file_, line_, length);
    if (!line) return Fail(Failure::kOperand2);
    if (option.kind == OPTION_MENU) {
      option.targetMenu = ReadNumber(line);
    } else {
      option.file.emplace(line, length);
    }
  }
  if (keyword.operands == Operands::kLabelValueCopyright) {
    line = ReadScriptLine(file_, line_);
    if (line && StartsWithNoCase(line, "copyright")) {
      // The byte after the word is a separator of any kind. A line with nothing
      // after the word names no file (instead of reading past its end).
      const char* name = line + 9;
      if (*name) ++name;
      while (*name == ' ') ++name;
      if (*name) option.copyrightFile = std::string(name);
    } else if (line) {
      file_.Unread(line);
    }
  }

  Menu& menu = menus_[current_];
  if (menu.optionCount < declared_) {
    menu.options->push_back(std::move(option));
    (*menu.selected)[menu.optionCount] = 0;
    ++menu.optionCount;
  } else {
    surplus_ = true;  // read, but there is no room for it: the menu ends in error
  }
  return kContinue;
}

int32_t Parser::HandleText(const char* line) {
  if (line[0] == '*' && line[1] == 0) {
    Menu& menu = menus_[current_];
    Text* targets[] = {&menu.title, &menu.topText, &menu.bottomText, &menu.version};
    *targets[state_ - kInTitle] = text_;
    state_ = kInMenu;
    return kContinue;
  }
  if (std::strlen(line) + text_.size() + 1 >= SCRIPT_LINE_BUFFER)
    return Fail(Failure::kTextTooLong);
  if (!text_.empty()) text_ += '\n';
  text_ += line;
  return kContinue;
}

}  // namespace

int32_t ParseMenuScript(const std::string& path, std::unique_ptr<MenuScript>& script,
                        bool headerOnly, bool showProgress, ScriptFailure* failure) {
  Parser parser(headerOnly, showProgress, failure);
  return parser.Run(path, script);
}

int32_t ReloadMenuScript(std::unique_ptr<MenuScript>& slot) {
  if (!slot || slot->menus.empty()) {
    AfxMessageBox("Could not read menu file", BOX_ICONWARNING);
    return PARSE_ERR_FILE;
  }
  const Menu& first = slot->menus[0];
  const std::string path =
      first.scriptFolder.value_or("") + "\\" + first.deviceName.value_or("") + ".mnu";
  if (!PathExists(path)) {
    AfxMessageBox("Could not read menu file", BOX_ICONWARNING);
    return PARSE_ERR_FILE;
  }
  g_strProgressCaption = first.title.value_or("") + " Setup";
  FreeMenuScript(slot);
  return ParseMenuScript(path, slot, false, true);
}
