#include <windows.h>

#include <cstdio>
#include <cstring>

#include "app/instance_guard.h"

// Prints what the single-instance guard answers in this process. With "hold
// EVENT" it only stays running (at most a minute), and sets the named event once
// it does, so that a test can start a second copy beside it.
int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "hold") == 0) {
    HANDLE running = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    if (!running) return 2;
    SetEvent(running);
    CloseHandle(running);
    Sleep(60000);
    return 0;
  }
  std::printf("toolhelp=%d list=%d only=%d\n", IsOnlyInstanceByToolhelp(),
              IsOnlyInstanceByProcessList(), IsOnlyInstance());
  return 0;
}
