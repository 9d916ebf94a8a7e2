#pragma once

#include <atomic>
#include <cstdint>

#include "platform/seam.h"

// A thread of the system, passed through untouched; null is "no thread".
using ThreadHandle = void*;

// What a thread runs: its argument in, its exit code out.
using ThreadProc = uint32_t (*)(void* argument);

class Threads {
 public:
  virtual ~Threads() = default;
  // CreateThread with the default stack size. The new thread's handle is in
  // slot before the thread runs a single instruction of procedure, so that the
  // thread may take it out again however soon it ends. False when no thread
  // could be made; slot is then untouched.
  virtual bool Start(ThreadProc procedure, void* argument, std::atomic<ThreadHandle>& slot) = 0;
  // CloseHandle: the thread runs on, only the handle goes.
  virtual void Close(ThreadHandle thread) = 0;
  static Threads& Default();
};

inline Threads& TheThreads() { return Seam<Threads>::Get(); }
