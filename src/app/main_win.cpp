#include <windows.h>

#include "app/setup_app.h"

// The one application object of the process.
CSetupApp theApp;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return theApp.Run(); }
