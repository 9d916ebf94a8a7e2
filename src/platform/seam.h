#pragma once

// A seam is where the portable rules meet the operating system or the screen.
// There are two kinds:
//
// - A service: one interface, whose implementation for each build (chosen by
//   file in sources.cmake) Interface::Default() returns; the rules reach it
//   through Seam<Interface>::Get(), mostly by way of a small free function
//   beside the interface (TickCount(), TheRegistry()).
// - A factory: the rules ask it for an object of one use (a window) and then
//   talk to that object; each build's factory makes its own kind. The factory
//   itself is found through Seam<> like a service.
//
// A test puts a double in place of either kind for a scope, with ScopedSeam.
// An implementation lives with the subsystem whose work it is, which need not
// be src/platform/ (the progress windows are the archive's, the splash the
// user interface's); an interface lives as low as its users need.
//
// Every seam: its interface, its Windows and native implementations (a single
// file where one serves both builds), and its test doubles, in
// tests/support/doubles.h unless a file is named. One entry each, kept in
// alphabetical order within its kind; add yours where it falls.
//
// Services
//   ChildProcesses      platform/child_process.h (installers started and awaited)
//       platform/child_process_win.cpp, platform/child_process_native.cpp (starts
//       nothing: a line on standard error); FakeChildProcesses in
//       tests/support/install_doubles.h
//   Clock               platform/clock.h
//       platform/clock_win.cpp, platform/clock_native.cpp; FakeClock
//   DesktopWindows      platform/desktop_windows.h (other programs' windows)
//       platform/desktop_windows_win.cpp, platform/desktop_windows_native.cpp (none);
//       FakeDesktop in tests/support/install_doubles.h
//   DiskSpace           platform/disk_space.h
//       platform/disk_space.cpp (both); FixedDiskSpace, TightDiskSpace in the archive tests
//   Environment         platform/environment.h (expanding "%TMP%")
//       platform/environment_win.cpp, platform/environment_native.cpp (getenv);
//       FakeEnvironment in tests/support/install_doubles.h
//   MessageBoxes        platform/message_box.h
//       platform/message_box_win.cpp, platform/message_box_native.cpp (standard
//       error); RecordingMessageBoxes
//   OptionActions       actions/option_actions.h (what document and program options do)
//       actions/option_actions.cpp (both: the launchers); WizardRecorder in
//       tests/support/wizard_recorder.h, JsonLines in tools/setuptool/walk_command.cpp
//   ProcessEnvironment  platform/process.h
//       platform/process_win.cpp, platform/process_native.cpp; FixedProcess
//   ProcessList         platform/process_list.h
//       platform/process_list_win.cpp, platform/process_list_native.cpp; FakeProcessList
//   ProfileFiles        platform/profile.h
//       platform/profile_win.cpp, platform/profile_native.cpp (our reader); no double:
//       tests write real files, and tests/win/platform/profile_differential_test.cpp
//       holds our reader to the system's
//   Registry            platform/registry.h
//       platform/registry_win.cpp, platform/registry_native.cpp (empty); FakeRegistry
//   Screen              platform/screen.h
//       platform/screen_win.cpp, platform/screen_native.cpp; FixedScreen
//   Shell               platform/shell.h
//       platform/shell_win.cpp, platform/shell_native.cpp; RecordingShell
//   Sleeper             platform/sleep.h
//       platform/sleep_win.cpp, platform/sleep_native.cpp; CountingSleeper in
//       tests/support/install_doubles.h
//   SplashScreen        ui/splash_screen.h
//       ui/splash_dlg_win.cpp (the window), ui/splash_screen.cpp (the loader on the
//       caller's thread); each build's default is made in app/loader_win.cpp and
//       app/loader_native.cpp, which hand it the loader; FixedSplash
//   Threads             platform/thread.h (the installer watcher)
//       platform/thread_win.cpp, platform/thread_native.cpp (pthreads);
//       DeferredThreads in tests/support/install_doubles.h
//   WizardUI            ui/wizard_ui.h (one modal page from its portable description)
//       ui/wizard_ui_win.cpp (the skinned pages), ui/wizard_ui_native.cpp (no window:
//       every page ends as one not created); ScriptedWizardUI in
//       ui/scripted_wizard_ui.h (the scripted user of the tests and "setuptool walk"),
//       InterceptingWizardUI in tests/support/wizard_recorder.h
//
// Factories
//   ProgressWindows     platform/progress.h (makes a ProgressWindow per long task)
//       archive/progress_dlg_win.cpp, archive/progress_bar_native.cpp (a terminal
//       line); RecordingProgressWindows
//
// Chosen by file alone, with no seam to replace at run time (the tests use real
// files in a folder of their own): the file system (platform/file_system.h),
// unbuffered files (platform/binary_file.h) and views of them mapped into
// memory (platform/file_view.h), device contexts
// (platform/device_context.h), the user's paths (platform/user_paths.h) and the
// skin bitmaps (resources/skin_bitmap.h), each with a *_win.cpp and a
// *_native.cpp beside it.
template <class Interface>
class Seam {
 public:
  static Interface& Get() {
    Interface* replacement = Slot();
    return replacement ? *replacement : Interface::Default();
  }
  static Interface*& Slot() {
    static Interface* replacement = nullptr;
    return replacement;
  }
};

// Replaces a seam's implementation for the lifetime of this object.
template <class Interface>
class ScopedSeam {
 public:
  explicit ScopedSeam(Interface& replacement) : previous_(Seam<Interface>::Slot()) {
    Seam<Interface>::Slot() = &replacement;
  }
  ~ScopedSeam() { Seam<Interface>::Slot() = previous_; }
  ScopedSeam(const ScopedSeam&) = delete;
  ScopedSeam& operator=(const ScopedSeam&) = delete;

 private:
  Interface* previous_;
};
