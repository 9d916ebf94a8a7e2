#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "commands.h"
#include "json_writer.h"
#include "menu/menu_parser.h"
#include "platform/user_paths.h"

namespace {

void WriteText(JsonWriter& json, const char* key, const Text& text) {
  json.Key(key);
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
  if (menu.optionCount <= 0) return 0;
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
    const int count = StoredCount(menu, menu.selected->size());
    for (int i = 0; i < count; ++i) json.Number((*menu.selected)[i]);
    json.EndArray();
  } else {
    json.Null();
  }
  json.EndObject();
}

int Usage() {
  std::fprintf(stderr, "usage: setuptool menu [--header-only] FILE\n");
  return EXIT_USAGE;
}

}  // namespace

int RunMenuCommand(int argc, char** argv) {
  bool headerOnly = false;
  const char* file = nullptr;
  bool optionsEnded = false;
  for (int i = 0; i < argc; ++i) {
    if (!optionsEnded && std::strcmp(argv[i], "--header-only") == 0) {
      headerOnly = true;
    } else if (!optionsEnded && std::strcmp(argv[i], "--") == 0) {
      optionsEnded = true;
    } else if (!optionsEnded && argv[i][0] == '-' && argv[i][1] != 0) {
      return Usage();
    } else if (!file) {
      file = argv[i];
    } else {
      return Usage();
    }
  }
  if (!file || !*file) return Usage();

  // The reader takes the folder from the last backslash; a bare name lies in the
  // current folder.
  std::string path = FromUserPath(file);
  if (path.find('\\') == std::string::npos) path = ".\\" + path;

  std::unique_ptr<MenuScript> script;
  const int32_t result = ParseMenuScript(path, script, headerOnly, false);
  std::fflush(stderr);

  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("result");
  json.Number(result);
  json.Key("menus");
  json.BeginArray();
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
