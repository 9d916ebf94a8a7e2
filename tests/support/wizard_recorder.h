#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/option_actions.h"
#include "app/setup_app.h"
#include "app/wizard_walk.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "support/distribution.h"
#include "support/doubles.h"
#include "support/stderr_capture.h"
#include "ui/scripted_wizard_ui.h"

// The wizard walked by a scripted user on a distribution a test writes, with
// everything the run shows and does written down in order, one line each:
//   "page check-menu 7" (kind and button flags)  "answer next"  "message TEXT"
//   "open TARGET|VIEWER|BASE"  "run PROGRAM|BASE"  "install PLATFORM|PATH"
// Paths are relative to the distribution's folder ("@" stands for it).

struct RecordedPage {
  PageKind kind = PageKind::kText;
  Text caption;
  Text top;
  Text bottom;
  Text version;
  int buttons = 0;
  std::vector<Text> items;
  ShownPage::Choice choice = ShownPage::Choice::kNone;
  std::vector<int32_t> flags;
  int index = 0;
  std::string body;
};

class WizardRecorder : public ScriptedPageListener, public MessageBoxes, public OptionActions {
 public:
  explicit WizardRecorder(std::string folder) : folder_(std::move(folder)) {}

  void OnPage(const ShownPage& shown) override {
    const WizardPage& page = *shown.page;
    events.push_back(std::string("page ") + PageKindName(page.kind) + " " +
                     std::to_string(page.buttons));
    pages.push_back(RecordedPage{page.kind, page.caption, page.topText, page.bottomText,
                                 page.versionText, page.buttons, shown.items, shown.choice,
                                 shown.flags, shown.index, page.body});
  }
  void OnAnswer(const ScriptedAnswer& answer) override {
    events.push_back("answer " + answer.text);
  }
  int Show(const char* text, const char*, unsigned) override {
    events.push_back(std::string("message ") + (text ? text : ""));
    return ANSWER_OK;
  }
  void OpenDocument(WindowHandle, const std::string& target, const std::string& viewer,
                    const std::string& baseFolder) override {
    events.push_back("open " + target + "|" + Relative(viewer) + "|" + Relative(baseFolder));
  }
  void RunProgram(WindowHandle, const std::string& program,
                  const std::string& baseFolder) override {
    events.push_back("run " + program + "|" + Relative(baseFolder));
  }
  void Install(const char* platform, const std::string& path) {
    events.push_back(std::string("install ") + platform + "|" + Relative(path));
  }

  // The events without the answers, which a test mostly knows already.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const std::string& event : events) {
      if (event.compare(0, 7, "answer ") != 0) shown.push_back(event);
    }
    return shown;
  }

  std::vector<std::string> events;
  std::vector<RecordedPage> pages;

 private:
  std::string Relative(const std::string& path) const {
    if (path.compare(0, folder_.size(), folder_) == 0) return "@" + path.substr(folder_.size());
    return path;
  }
  std::string folder_;
};

// Answers some pages itself (when intercept says so) and leaves the others to
// the scripted user: for what no user can do, such as a page that cannot be made.
class InterceptingWizardUI : public WizardUI {
 public:
  using Intercept = std::function<bool(const WizardPage& page, PageAnswer& answer)>;
  InterceptingWizardUI(WizardUI& inner, Intercept intercept)
      : inner_(inner), intercept_(std::move(intercept)) {}
  PageAnswer RunPage(WizardPage& page) override {
    PageAnswer answer;
    if (intercept_ && intercept_(page, answer)) return answer;
    return inner_.RunPage(page);
  }

 private:
  WizardUI& inner_;
  Intercept intercept_;
};

// One distribution, walked as often as a test likes; every walk starts from
// the files as they are then.
class WizardWalk {
 public:
  WizardWalk() { process_.programPath = distribution_.ProgramPath(); }

  // The skin, the configuration and one script per entry (menu folder, device, text).
  void Write(const std::string& ini, const std::vector<std::vector<std::string>>& scripts) {
    distribution_.WriteSkin();
    distribution_.WriteConfig(ini);
    for (const std::vector<std::string>& script : scripts)
      distribution_.WriteScript(script[0], script[1], script[2]);
  }
  const TestDistribution& Distribution() const { return distribution_; }

  // Walks with the answers (written as "setuptool walk" takes them); the events.
  std::vector<std::string> Run(const std::vector<std::string>& answers) {
    std::deque<ScriptedAnswer> parsed;
    for (const std::string& text : answers) {
      ScriptedAnswer answer;
      EXPECT_TRUE(ParseScriptedAnswer(text, answer)) << text;
      parsed.push_back(answer);
    }
    recorder = std::make_unique<WizardRecorder>(distribution_.Folder().Path());
    ui = std::make_unique<ScriptedWizardUI>(parsed, recorder.get());
    app = std::make_unique<CSetupApp>();
    WizardRecorder& events = *recorder;
    ScriptedInstallProcedures installer(*app, *ui,
                                        [&events](const char* platform, const std::string& path) {
                                          events.Install(platform, path);
                                        });
    app->m_pInstallProcedures = &installer;
    InterceptingWizardUI intercepting(*ui, intercept);
    ScopedSeam<WizardUI> useUi(intercepting);
    ScopedSeam<MessageBoxes> useBoxes(*recorder);
    ScopedSeam<OptionActions> useActions(*recorder);
    StderrCapture echo;
    result = WalkWizard(*app);
    echo.Finish();
    app->m_pInstallProcedures = nullptr;
    return recorder->events;
  }

  InterceptingWizardUI::Intercept intercept;
  std::unique_ptr<WizardRecorder> recorder;
  std::unique_ptr<ScriptedWizardUI> ui;
  std::unique_ptr<CSetupApp> app;
  WalkResult result;

 private:
  TestDistribution distribution_;
  FixedProcess process_;
  ScopedSeam<ProcessEnvironment> useProcess_{process_};
};
