#include <windows.h>

// Asks one question and ends with the answer as its exit code.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  return MessageBoxA(nullptr, commandLine && *commandLine ? commandLine : "Hello, robot.",
                     "Robot target", MB_YESNO | MB_ICONQUESTION);
}
