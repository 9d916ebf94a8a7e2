#pragma once

// Our own small stand-in for the framework's application object: the program
// derives from it, and the entry point runs InitInstance and then ExitInstance,
// whose result is the process exit code. The program never asks for a message
// loop of its own (every window is a modal dialog run from InitInstance), so
// there is none here.
class CWinApp {
 public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // Returns false when the run is over.
  virtual bool InitInstance();
  virtual int ExitInstance();

  // InitInstance, then ExitInstance; the exit code.
  int Run();
};

// The application object constructed last (the program has exactly one).
CWinApp* AfxGetApp();
