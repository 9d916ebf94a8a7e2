/*
 * Registers the application object for AfxGetApp; Run calls ExitInstance whatever InitInstance
 * returned.
 */
#include "platform/application.h"

namespace {
CWinApp* g_pCurrentApp = nullptr;
}

CWinApp::CWinApp() { g_pCurrentApp = this; }

CWinApp::~CWinApp() {
  // An older object's destruction leaves a newer registration alone.
  if (g_pCurrentApp == this) g_pCurrentApp = nullptr;
}

bool CWinApp::InitInstance() { return false; }

int CWinApp::ExitInstance() { return 0; }

int CWinApp::Run() {
  InitInstance();
  return ExitInstance();
}

CWinApp* AfxGetApp() { return g_pCurrentApp; }
