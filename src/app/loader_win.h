#pragma once

#include <windows.h>

// The loader thread: its parameter is the CSplashDlg that started it, and it
// loads for the program's application object.
DWORD WINAPI LoaderThreadProc(LPVOID splash);
