/*
 * Prints a menu script as JSON from the structures the script parser fills. Run converts the typed
 * path, parses with the message boxes silenced, reports a failure on standard error and then
 * writes the JSON, so a broken script gives output too. PrintFailure joins the parts of a failure
 * into one problem, while WriteMenu and WriteOption pass the fields to the writer. The "result"
 * number and the exit status both tell how the parsing went.
 */
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "commands.h"
#include "json_writer.h"
#include "menu/menu_parser.h"
#include "platform/device_platforms.h"
#include "platform/message_box.h"
#include "platform/system_error.h"
#include "platform/user_paths.h"
#include "typed_paths.h"

namespace {

// The reader's message is printed once, with its file and line, by the
// command itself.
class QuietBoxes : public MessageBoxes {
 public:
  int Show(const char*, const char*, unsigned) override { return ANSWER_OK; }
};

bool IsDeviceScriptName(const std::string& windowsPath) {
  // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken as
  // the name.
  const std::string name = windowsPath.substr(windowsPath.rfind('\\') + 1);
  for (const char* device : g_deviceNames) {
    // The comparison is exact: "epoc.mnu" does not match "EPOC.mnu".
    if (name == std::string(device) + ".mnu") return true;
  }
  return false;
}

void PrintFailure(const ScriptFailure& failure, const TypedPaths& paths,
                  const std::string& scriptPath) {
  std::string where = paths.Show(failure.path);
  if (failure.line > 0) where += ":" + std::to_string(failure.line);
  std::string reason = failure.detail;
  if (failure.systemError != 0) {
    // The separator is added only after a detail, so a system error alone does not start with ":
    // ".
    reason += (reason.empty() ? "" : ": ") + SystemErrorText(failure.systemError);
  }
  if (!failure.switchPath.empty()) {
    // The switched-to file goes in front of what has been joined so far: path, then detail, then
    // system error, with empty parts left out.
    reason = paths.Show(failure.switchPath) + (reason.empty() ? "" : ": " + reason);
  }
  PrintProblem(where, failure.message, reason);
  // The reader takes the device from the file's name: a file named otherwise,
  // or one that only a SWITCHTO line reaches, cannot be read on its own.
  const bool deviceLine =
      failure.message == "Wrong device name specified" || failure.message == "Unknown device name";
  // The test above compares whole message texts, so rewording those messages in the parser would
  // silence this hint. A script already named after a device does not get it, as renaming would
  // not help.
  if (deviceLine && !IsDeviceScriptName(scriptPath)) {
    std::fputs(
        "setuptool: hint: name a script after its device (EPOC.mnu, N9210.mnu, POCKETPC.mnu, "
        "PALM.mnu); a file that a SWITCHTO line names is read with the script that names it\n",
        stderr);
  }
}

void WriteText(JsonWriter& json, const char* key, const Text& text) {
  json.Key(key);
  // Keeps a missing text apart from an empty one: the first is written as null, the second as "".
  if (text) {
    json.Text(*text);
  } else {
    json.Null();
  }
}

void WriteOption(JsonWriter& json, const MenuOption& option) {
  json.BeginObject();
  json.Key("kind");
  json.Number(option.kind);
  WriteText(json, "label", option.label);
  WriteText(json, "file", option.file);
  WriteText(json, "copyrightFile", option.copyrightFile);
  json.Key("targetMenu");
  json.Number(option.targetMenu);
  json.Key("autoRun");
  json.Number(option.autoRun);
  json.EndObject();
}

// Only the entries the parser stored (the first optionCount) are printed.
int StoredCount(const Menu& menu, size_t size) {
  // Also keeps a negative count from the cast below, where it would turn into a huge size.
  if (menu.optionCount <= 0) return 0;
  // The list's own size is the upper bound: an optionCount of 12 with 10 slots gives 10. The
  // "optionCount" key still shows 12.
  return static_cast<size_t>(menu.optionCount) < size ? menu.optionCount : static_cast<int>(size);
}

void WriteMenu(JsonWriter& json, const Menu& menu) {
  json.BeginObject();
  json.Key("index");
  json.Number(menu.index);
  json.Key("menuCount");
  json.Number(menu.menuCount);
  json.Key("style");
  json.Number(menu.style);
  WriteText(json, "title", menu.title);
  WriteText(json, "topText", menu.topText);
  WriteText(json, "bottomText", menu.bottomText);
  WriteText(json, "version", menu.version);
  // The folder came from the path the user typed: give it back in the same form.
  Text scriptFolder = menu.scriptFolder;
  // Converted in a copy, because the menu itself is const. The package folder below is printed as
  // stored.
  if (scriptFolder) scriptFolder = ToUserPath(*scriptFolder);
  WriteText(json, "scriptFolder", scriptFolder);
  WriteText(json, "packageFolder", menu.packageFolder);
  WriteText(json, "deviceName", menu.deviceName);
  WriteText(json, "registrationUrl", menu.registrationUrl);
  json.Key("optionCount");
  json.Number(menu.optionCount);
  json.Key("deviceCode");
  json.Number(menu.deviceCode);
  json.Key("autoRun");
  json.Number(menu.autoRun);
  json.Key("options");
  // A menu without a list gives null, one with a list but no stored entries gives [].
  if (menu.options) {
    json.BeginArray();
    const int count = StoredCount(menu, menu.options->size());
    for (int i = 0; i < count; ++i) WriteOption(json, (*menu.options)[i]);
    json.EndArray();
  } else {
    json.Null();
  }
  json.Key("selected");
  if (menu.selected) {
    json.BeginArray();
    // This list has a size of its own, so the same optionCount is bounded again and not taken over
    // from the options.
    const int count = StoredCount(menu, menu.selected->size());
    for (int i = 0; i < count; ++i) json.Number((*menu.selected)[i]);
    json.EndArray();
  } else {
    json.Null();
  }
  json.EndObject();
}

int Run(int argc, char** argv) {
  Arguments arguments;
  if (!SplitArguments(kMenuCommand, argc, argv, {"--header-only"}, arguments)) return EXIT_USAGE;
  if (arguments.operands.size() != 1 || arguments.operands[0].empty())
    return UsageError(kMenuCommand, "one script file expected");
  const bool headerOnly = arguments.Has("--header-only");
  const std::string& file = arguments.operands[0];

  // The reader takes the folder from the last backslash; a bare name lies in the
  // current folder.
  std::string path = FromUserPath(file);
  // "EPOC.mnu" becomes ".\EPOC.mnu", which gives the reader a folder to take and the line for the
  // folder below a backslash to find.
  if (path.find('\\') == std::string::npos) path = ".\\" + path;
  TypedPaths paths;
  paths.AddFile(path, file);
  // Entered with its closing backslash, beside the file, so that other paths in this folder can be
  // shown as typed too.
  paths.AddFolder(path.substr(0, path.rfind('\\') + 1), TypedFolderOf(file));

  std::unique_ptr<MenuScript> script;
  ScriptFailure failure;
  int32_t result;
  {
    // The inner block limits the silence to the parse; the former boxes are back before the
    // failure is printed.
    QuietBoxes quiet;
    ScopedSeam<MessageBoxes> useQuiet(quiet);
    result = ParseMenuScript(path, script, headerOnly, false, &failure);
  }
  std::fflush(stderr);
  // Does not end the command: the JSON below is written after a failure as well, with the result
  // code in it.
  if (result != PARSE_OK) PrintFailure(failure, paths, path);

  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("result");
  json.Number(result);
  json.Key("menus");
  json.BeginArray();
  // Without a script "menus" is an empty array, so the output is complete JSON either way.
  if (script) {
    for (const Menu& menu : script->menus) WriteMenu(json, menu);
  }
  json.EndArray();
  json.EndObject();
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  return result == PARSE_OK ? EXIT_DONE : EXIT_FAILED;
}

}  // namespace

const Command kMenuCommand = {
    "menu",
    "print a menu script as the reader builds it, as JSON",
    "usage: setuptool menu [--header-only] FILE\n",
    "Reads FILE (a script named after its device: EPOC.mnu, N9210.mnu, POCKETPC.mnu\n"
    "or PALM.mnu) as setup.exe reads it, with the files its SWITCHTO lines name,\n"
    "and prints {\"result\": R, \"menus\": [...]} on standard output. Every line read\n"
    "is echoed to standard error as [line]; a broken script's message follows,\n"
    "with the file and line it concerns.\n"
    "\n"
    "  --header-only   only the header and the first MENU line, as at start-up\n"
    "\n"
    "Exit status: 0 read, 1 broken script, 2 usage error.\n",
    Run,
};
