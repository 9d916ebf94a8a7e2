#pragma once

// Our own small stand-in for the framework's application object: the program
// derives from it, and the entry point runs InitInstance and then ExitInstance,
// whose result is the process exit code. The program never asks for a message
// loop of its own (every window is a modal dialog run from InitInstance), so
// there is none here; long work on the thread takes the waiting messages one by
// one (PumpThreadMessage in the window layer) and then lets OnIdle run.
class CWinApp {
 public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // Returns false when the run is over.
  virtual bool InitInstance();
  virtual int ExitInstance();
  // Background work while long work pumps the message queue; called with 0, 1,
  // 2, ... until it returns 0.
  virtual int OnIdle(long count) {
    (void)count;
    return 0;
  }

  // InitInstance, then ExitInstance; the exit code.
  int Run();
};

// The application object constructed last (the program has exactly one).
CWinApp* AfxGetApp();
