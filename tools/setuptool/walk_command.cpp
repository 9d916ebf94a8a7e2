// setuptool walk DIST ANSWER...
//
// The wizard of setup.exe without windows: the distribution in DIST is loaded
// as the program loads its own folder, every platform counts as having its
// desktop installer (as with -all), and the start-up steps from the platform
// choice on run with a scripted user who gives the answers in order, one per
// page. Everything the run shows and does is printed as it happens, one JSON
// object a line:
//
//   {"page": KIND, "caption": ..., "top": ..., "bottom": ..., "version": ...,
//    "buttons": N, "items": [...], "selected": ..., "body": ...}
//   {"answer": "..."}
//   {"message": TEXT}
//   {"open": TARGET, "viewer": PATH|null, "base": FOLDER|null}
//   {"run": PROGRAM, "base": FOLDER}
//   {"install": PLATFORM, "package": PATH}
//   {"end": ENDING, "registration": true|false}     (always last)
//
// Exit status 0 when the walk ended, 1 when the distribution could not be
// loaded, 2 for a usage error or an answer that does not fit its page, 3 when
// a page waits and no answer is left.

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "actions/option_actions.h"
#include "app/setup_app.h"
#include "app/wizard_walk.h"
#include "commands.h"
#include "json_writer.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/user_paths.h"
#include "ui/scripted_wizard_ui.h"

namespace {

constexpr int EXIT_WAITING = 3;

// Writes every event as one line on standard output, at once, so that it
// stays in step with the reader's echo on standard error.
class JsonLines : public ScriptedPageListener, public MessageBoxes, public OptionActions {
 public:
  void OnPage(const ShownPage& shown) override {
    const WizardPage& page = *shown.page;
    Line([&](JsonWriter& json) {
      json.Key("page");
      json.Text(PageKindName(page.kind));
      Field(json, "caption", page.caption);
      Field(json, "top", page.topText);
      Field(json, "bottom", page.bottomText);
      Field(json, "version", page.versionText);
      json.Key("buttons");
      json.Number(page.buttons);
      const bool textOnly = page.kind == PageKind::kText || page.kind == PageKind::kSummary;
      json.Key("items");
      if (textOnly) {
        json.Null();
      } else {
        json.BeginArray();
        for (const Text& item : shown.items) Value(json, item);
        json.EndArray();
      }
      json.Key("selected");
      if (shown.choice == ShownPage::Choice::kFlags) {
        json.BeginArray();
        for (int32_t flag : shown.flags) json.Number(flag);
        json.EndArray();
      } else if (shown.choice == ShownPage::Choice::kIndex) {
        json.Number(shown.index);
      } else {
        json.Null();
      }
      const bool hasBody = textOnly || page.kind == PageKind::kAgreement;
      Field(json, "body", hasBody ? Text(page.body) : Text());
    });
  }
  void OnAnswer(const ScriptedAnswer& answer) override {
    Line([&](JsonWriter& json) {
      json.Key("answer");
      json.Text(answer.text);
    });
  }
  int Show(const char* text, const char*, unsigned) override {
    Line([&](JsonWriter& json) { Field(json, "message", text ? Text(text) : Text()); });
    return ANSWER_OK;
  }
  void OpenDocument(WindowHandle, const std::string& target, const std::string& viewer,
                    const std::string& baseFolder) override {
    Line([&](JsonWriter& json) {
      Field(json, "open", target);
      Field(json, "viewer", viewer.empty() ? Text() : Text(ToUserPath(viewer)));
      Field(json, "base", baseFolder.empty() ? Text() : Text(ToUserPath(baseFolder)));
    });
  }
  void RunProgram(WindowHandle, const std::string& program,
                  const std::string& baseFolder) override {
    Line([&](JsonWriter& json) {
      Field(json, "run", program);
      Field(json, "base", ToUserPath(baseFolder));
    });
  }
  void Install(const char* platform, const std::string& package) {
    Line([&](JsonWriter& json) {
      Field(json, "install", std::string(platform));
      Field(json, "package", ToUserPath(package));
    });
  }
  void End(const char* ending, bool registration) {
    m_pUi = nullptr;
    Line([&](JsonWriter& json) {
      Field(json, "end", std::string(ending));
      json.Key("registration");
      json.Bool(registration);
    });
  }

  // Once the scripted user has stopped, what the rules do while they wind down
  // is nothing a user would see: it is not printed.
  const ScriptedWizardUI* m_pUi = nullptr;

 private:
  template <class Fill>
  void Line(const Fill& fill) {
    if (m_pUi && m_pUi->Halted()) return;
    std::string out;
    JsonWriter json(out, true);
    json.BeginObject();
    fill(json);
    json.EndObject();
    out += '\n';
    std::fflush(stderr);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
  }
  static void Value(JsonWriter& json, const Text& text) {
    if (text) {
      json.Text(*text);
    } else {
      json.Null();
    }
  }
  static void Field(JsonWriter& json, const char* key, const Text& text) {
    json.Key(key);
    Value(json, text);
  }
};

const char* EndingName(WizardEnd end) {
  switch (end) {
    case WizardEnd::kFinished:
      return "finished";
    case WizardEnd::kAborted:
      return "aborted";
    case WizardEnd::kBeforeMenus:
      break;
  }
  return "before-menus";
}

int Run(int argc, char** argv) {
  Arguments arguments;
  if (!SplitArguments(kWalkCommand, argc, argv, {}, arguments)) return EXIT_USAGE;
  if (arguments.operands.empty() || arguments.operands[0].empty())
    return UsageError(kWalkCommand, "a distribution folder expected");
  const std::string dist = arguments.operands[0];
  std::deque<ScriptedAnswer> answers;
  for (size_t i = 1; i < arguments.operands.size(); ++i) {
    ScriptedAnswer answer;
    if (!ParseScriptedAnswer(arguments.operands[i], answer))
      return UsageError(kWalkCommand, "\"" + arguments.operands[i] + "\" is no answer");
    // Labels are typed in the terminal's UTF-8; the scripts hold Windows-1252.
    if (answer.kind == ScriptedAnswer::Kind::kFail) Utf8ToCp1252(answer.label, answer.label);
    answers.push_back(answer);
  }

  std::string folder = FromUserPath(dist);
  while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
  // The distribution's folder stands where the program's own folder would be.
  DistributionProgram process(folder);
  ScopedSeam<ProcessEnvironment> useProcess(process);

  JsonLines lines;
  ScriptedWizardUI ui(answers, &lines);
  lines.m_pUi = &ui;
  ScopedSeam<WizardUI> useUi(ui);
  ScopedSeam<MessageBoxes> useBoxes(lines);
  ScopedSeam<OptionActions> useActions(lines);

  CSetupApp app;
  ScriptedInstallProcedures installer(app, ui,
                                      [&lines](const char* platform, const std::string& package) {
                                        lines.Install(platform, package);
                                      });
  app.m_pInstallProcedures = &installer;
  const WalkResult result = WalkWizard(app);
  app.m_pInstallProcedures = nullptr;
  app.ExitInstance();

  if (!result.loaded) {
    lines.End("not-loaded", false);
    return EXIT_FAILED;
  }
  if (ui.Halted()) {
    lines.End("stopped", false);
    if (ui.GetState() == ScriptedWizardUI::State::kRefused) {
      std::fprintf(stderr, "setuptool walk: %s\n", ui.Refusal().c_str());
      return EXIT_USAGE;
    }
    return EXIT_WAITING;
  }
  lines.End(EndingName(result.outcome.end), result.outcome.registration);
  if (!ui.Remaining().empty()) {
    std::fprintf(stderr, "setuptool walk: the walk ended with %zu answers not used, from \"%s\"\n",
                 ui.Remaining().size(), ui.Remaining().front().text.c_str());
  }
  return EXIT_DONE;
}

}  // namespace

const Command kWalkCommand = {
    "walk",
    "the wizard's pages and actions for a list of answers, as JSON lines",
    "usage: setuptool walk DIST [ANSWER...]\n",
    "Loads the distribution in the folder DIST as setup.exe loads its own, counts\n"
    "every platform as having its desktop installer (as -all does), and walks the\n"
    "wizard from the platform choice on, one ANSWER per page, in order:\n"
    "\n"
    "  next, back, finish   that button\n"
    "  cancel               Cancel (or Escape), and Yes to the question if one comes\n"
    "  pick=N               item N (from 0) of a radio menu, list or choice page, then Next\n"
    "  tick=N,M,...         exactly these boxes of a check menu, list or page, then Next\n"
    "                       (tick= for none)\n"
    "  accept               the agreement's box, then Next\n"
    "  fail=LABEL           anywhere before an install: the install of the option\n"
    "                       with that label fails (once for each fail=)\n"
    "\n"
    "Nothing is installed, opened or run. Standard output gets one JSON object a\n"
    "line, as things happen: {\"page\": KIND, \"caption\", \"top\", \"bottom\",\n"
    "\"version\", \"buttons\", \"items\", \"selected\", \"body\"} for each page, then\n"
    "{\"answer\": ...}; {\"message\": TEXT} for a message box; {\"open\": TARGET,\n"
    "\"viewer\", \"base\"}, {\"run\": PROGRAM, \"base\"} and {\"install\": PLATFORM,\n"
    "\"package\"} for what setup.exe would hand on; last {\"end\": ENDING,\n"
    "\"registration\": true|false}, ENDING one of finished, aborted, before-menus,\n"
    "stopped, not-loaded. The reader's echo goes to standard error.\n"
    "\n"
    "Exit status: 0 the walk ended, 1 the distribution could not be loaded, 2 usage\n"
    "error or an answer that does not fit its page (said on standard error),\n"
    "3 a page waits and no answer is left.\n",
    Run,
};
