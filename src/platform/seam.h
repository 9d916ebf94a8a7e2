#pragma once

// A seam is where the portable rules meet the operating system: one interface,
// one implementation per build (chosen by file in CMake, returned by
// Interface::Default()), and test doubles put in place with ScopedSeam.
template <class Interface>
class Seam {
 public:
  static Interface& Get() {
    Interface* replacement = Slot();
    return replacement ? *replacement : Interface::Default();
  }
  static Interface*& Slot() {
    static Interface* replacement = nullptr;
    return replacement;
  }
};

// Replaces a seam's implementation for the lifetime of this object.
template <class Interface>
class ScopedSeam {
 public:
  explicit ScopedSeam(Interface& replacement) : previous_(Seam<Interface>::Slot()) {
    Seam<Interface>::Slot() = &replacement;
  }
  ~ScopedSeam() { Seam<Interface>::Slot() = previous_; }
  ScopedSeam(const ScopedSeam&) = delete;
  ScopedSeam& operator=(const ScopedSeam&) = delete;

 private:
  Interface* previous_;
};
