/*
 * Checks a distribution by running the program's own loader and check report with the process
 * environment replaced, so that the program file seems to lie in that folder. Run loads the
 * application object first and asks it for the report only when that succeeded. The report leaves
 * report.txt, whose paths are then rewritten, and a CheckOutcome, which becomes the JSON when
 * asked for. A failed load and a failed report have exit statuses of their own.
 */
#include <cstdio>
#include <string>

#include "app/check_report.h"
#include "app/loader.h"
#include "app/setup_app.h"
#include "commands.h"
#include "json_writer.h"
#include "platform/binary_file.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/user_paths.h"
#include "stderr_boxes.h"
#include "ui/splash_screen.h"

namespace {

// Beyond the statuses every command shares.
constexpr int EXIT_NOT_LOADED = 3;
// Returned when the report itself fails and also when its paths cannot be rewritten afterwards.
constexpr int EXIT_NO_REPORT = 4;

// The loader finds a distribution beside the program file: the tool takes the
// place of setup.exe in DIST, started with "-check -all".
class ProgramInDistribution : public ProcessEnvironment {
 public:
  // Folder "dist" gives "dist\setup.exe". Nothing here tests whether that file exists.
  explicit ProgramInDistribution(const std::string& folder) : path_(folder + "\\setup.exe") {}
  bool GetProgramPath(std::string& path) override {
    path = path_;
    return true;
  }
  std::string CommandLine() override { return path_ + " -check -all"; }
  // Exiting is left to the default environment; just the program path and the command line are
  // replaced.
  void Exit(int exitCode) override { ProcessEnvironment::Default().Exit(exitCode); }

 private:
  std::string path_;
};

class LoaderResult : public LoaderListener {
 public:
  void LoaderFinished(int result) override { command = result; }
  // Starts as failed, so a loader that ends without reporting a result counts as not loaded.
  int command = SPLASH_FAILED;
};

// The folder as typed, without the separators that may end it (the program's
// own folder ends in exactly one): "dist/" reports as "dist/english/...".
std::string DistributionFolder(const std::string& typed) {
  // A root typed as "\" becomes empty here, and the "\setup.exe" made from it still lies in the
  // root.
  std::string folder = FromUserPath(typed);
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

// The report names its paths in the program's form; on this system they are
// given back in the form the user typed and reads everywhere else.
bool ShowPathsAsTyped(const char* name) {
  BinaryFile file;
  if (!file.OpenForReading(name)) return false;
  const int64_t length = file.GetLength();
  if (length < 0) return false;
  std::string text(static_cast<size_t>(length), '\0');
  // The file must be read in full and closed before it is created anew below. A short read or a
  // failed close returns while the report is still as it was written.
  if (file.Read(&text[0], text.size()) != length || !file.Close()) return false;
  const std::string shown = ToUserPath(text);
  // With no path to change, the report is left alone and not written a second time.
  if (shown == text) return true;
  return file.Create(name) && file.Write(shown.data(), shown.size()) && file.Close();
}

const char* KindName(int32_t kind) {
  // Whatever is neither a directory nor a file is called a package, so a new kind of finding would
  // need its own name here.
  return kind == FINDING_DIRECTORY ? "directory" : kind == FINDING_FILE ? "file" : "package";
}

// Adds up the findings over all menus of all scripts: menus with 2, 0 and 1 findings give 3.
size_t CountFindings(const CheckOutcome& outcome) {
  size_t count = 0;
  for (const CheckedScript& script : outcome.scripts) {
    for (const CheckedMenu& menu : script.menus) count += menu.findings.size();
  }
  return count;
}

void WriteFinding(JsonWriter& json, const CheckFinding& finding) {
  json.BeginObject();
  json.Key("kind");
  json.Text(KindName(finding.kind));
  json.Key("path");
  json.Text(ToUserPath(finding.path));
  // Other kinds leave the "tried" key out altogether instead of giving an empty array.
  if (finding.kind == FINDING_PACKAGE) {
    json.Key("tried");
    json.BeginArray();
    for (const std::string& tried : finding.tried) json.Text(ToUserPath(tried));
    json.EndArray();
  }
  json.EndObject();
}

// The writer appends to out as it goes, so the text is complete only after the last EndObject. The
// names and nesting of the keys are those the command's help promises; change them together.
std::string FindingsJson(const CheckOutcome& outcome) {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("missing");
  // The total stands before the scripts in the output, so it is counted in a pass of its own.
  json.Number(static_cast<int64_t>(CountFindings(outcome)));
  json.Key("scripts");
  json.BeginArray();
  for (const CheckedScript& script : outcome.scripts) {
    json.BeginObject();
    json.Key("folder");
    json.Text(ToUserPath(script.scriptFolder));
    json.Key("device");
    json.Text(script.deviceName);
    json.Key("menus");
    json.BeginArray();
    for (const CheckedMenu& menu : script.menus) {
      json.BeginObject();
      json.Key("menu");
      json.Number(menu.number);
      json.Key("findings");
      json.BeginArray();
      for (const CheckFinding& finding : menu.findings) WriteFinding(json, finding);
      json.EndArray();
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  return out + "\n";
}

int Run(int argc, char** argv) {
  Arguments arguments;
  if (!SplitArguments(kCheckCommand, argc, argv, {"--json"}, arguments)) return EXIT_USAGE;
  if (arguments.operands.size() != 1 || arguments.operands[0].empty()) {
    return UsageError(kCheckCommand, "one distribution folder expected");
  }
  const std::string typed = arguments.operands[0];

  StderrBoxes boxes;
  // This seam and the one for the environment last until Run returns, because the report runs
  // under them as well as the loader.
  ScopedSeam<MessageBoxes> useBoxes(boxes);
  ProgramInDistribution program(DistributionFolder(typed));
  ScopedSeam<ProcessEnvironment> useProgram(program);
  CSetupApp app;
  // The application gets the replaced command line, not the tool's own, so the options of
  // setuptool do not reach it.
  app.ReadCommandLine(program.CommandLine());
  LoaderResult loader;
  RunLoader(&app, loader);
  std::fflush(stderr);
  // Any result but a loaded distribution stops here, before the report is run.
  if (loader.command != SPLASH_LOADED) {
    std::fprintf(stderr, "setuptool check: the distribution in %s cannot be loaded\n",
                 typed.c_str());
    return EXIT_NOT_LOADED;
  }

  CheckOutcome outcome;
  const int32_t result = app.RunCheckReport(&outcome);
  if (result == CHECK_NO_REPORT) return EXIT_NO_REPORT;
  // Done with or without --json, since report.txt is written in both cases.
  if (!ShowPathsAsTyped("report.txt")) {
    AfxMessageBox("Error.\nCannot write report.txt.", BOX_OK);
    return EXIT_NO_REPORT;
  }
  // Rewriting the file did not touch outcome: its paths are still in the program's form and are
  // converted while the JSON is written.
  if (arguments.Has("--json")) {
    const std::string json = FindingsJson(outcome);
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fflush(stdout);
  }
  // Findings make the status 1 although the report was written without trouble.
  return result == CHECK_ALL_PRESENT ? EXIT_DONE : EXIT_FAILED;
}

}  // namespace

const Command kCheckCommand = {
    "check",
    "check that a distribution holds everything its menus name",
    "usage: setuptool check [--json] DIST\n",
    "Checks the distribution folder DIST as 'setup.exe -check -all' checks its own:\n"
    "reads every menu script of every platform in full, tests each menu's package\n"
    "folder and every page, program and package its options name, and writes\n"
    "report.txt into the current folder, line for line as setup.exe writes it\n"
    "(its paths begin with DIST as typed). Every script line read is echoed to\n"
    "standard error as [line]; on a terminal a progress bar follows there.\n"
    "\n"
    "  --json   also prints the findings on standard output, as\n"
    "           {\"missing\": N, \"scripts\": [{\"folder\": F, \"device\": D, \"menus\":\n"
    "           [{\"menu\": M, \"findings\": [{\"kind\": K, \"path\": P}, ...]}]}]}\n"
    "           K is \"directory\", \"file\" or \"package\"; a package also has\n"
    "           \"tried\": [its archive, its own files].\n"
    "\n"
    "Exit status: 0 nothing missing, 1 something missing, 2 usage error, 3 the\n"
    "distribution cannot be loaded (no report), 4 report.txt cannot be written.\n",
    Run,
};
