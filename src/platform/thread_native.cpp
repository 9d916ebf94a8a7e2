#include <pthread.h>

#include "platform/thread.h"

namespace {

// The native handle is this block; the thread itself is detached, as a Win32
// thread runs on whether its handle is kept or not.
struct NativeThread {
  ThreadProc procedure;
  void* argument;
};

void* Trampoline(void* parameter) {
  // A copy, since the procedure may close its own handle.
  const NativeThread start = *static_cast<NativeThread*>(parameter);
  start.procedure(start.argument);
  return nullptr;
}

class PosixThreads : public Threads {
 public:
  bool Start(ThreadProc procedure, void* argument, std::atomic<ThreadHandle>& slot) override {
    auto* thread = new NativeThread{procedure, argument};
    ThreadHandle previous = slot.exchange(thread);
    pthread_t id;
    if (pthread_create(&id, nullptr, Trampoline, thread) != 0) {
      slot.store(previous);
      delete thread;
      return false;
    }
    pthread_detach(id);
    return true;
  }
  void Close(ThreadHandle thread) override { delete static_cast<NativeThread*>(thread); }
};

}  // namespace

Threads& Threads::Default() {
  // Never destroyed: a thread may still close its handle while the process ends.
  static Threads* threads = new PosixThreads;
  return *threads;
}
