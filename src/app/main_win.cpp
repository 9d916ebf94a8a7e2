#include <windows.h>

#include <cstdlib>

#include "app/setup_app.h"

// The one application object of the process.
CSetupApp theApp;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return theApp.Run(); }

// An exception that nothing catches ends the program as abort() does. The
// standard library's own handler would first describe it on a console this GUI
// program does not have, and brings its C++ name demangler along for that:
// some 75 KB of a CD's top folder.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
