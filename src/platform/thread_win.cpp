#include <windows.h>

#include "platform/thread.h"

namespace {

struct Start {
  ThreadProc procedure;
  void* argument;
};

DWORD WINAPI Trampoline(LPVOID parameter) {
  const Start start = *static_cast<Start*>(parameter);
  delete static_cast<Start*>(parameter);
  return start.procedure(start.argument);
}

class Win32Threads : public Threads {
 public:
  bool Start(ThreadProc procedure, void* argument, std::atomic<ThreadHandle>& slot) override {
    auto* start = new ::Start{procedure, argument};
    // Suspended until its handle is stored: a thread that clears the slot when
    // it ends must not end before the slot is filled.
    HANDLE thread = CreateThread(nullptr, 0, Trampoline, start, CREATE_SUSPENDED, nullptr);
    if (!thread) {
      delete start;
      return false;
    }
    slot.store(thread);
    ResumeThread(thread);
    return true;
  }
  void Close(ThreadHandle thread) override { CloseHandle(static_cast<HANDLE>(thread)); }
};

}  // namespace

Threads& Threads::Default() {
  // Never destroyed: a thread may still close its handle while the process ends.
  static Threads* threads = new Win32Threads;
  return *threads;
}
