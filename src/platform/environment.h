#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/seam.h"

// The process's environment variables, as ExpandEnvironmentStringsA sees them.
class Environment {
 public:
  virtual ~Environment() = default;
  // ExpandEnvironmentStringsA of text into a buffer of bufferSize characters.
  // The result is the call's: the characters the whole expansion needs with
  // its terminating zero, 0 when the call fails. expanded is filled only when
  // the expansion fitted (result from 1 to bufferSize).
  virtual uint32_t Expand(const std::string& text, size_t bufferSize, std::string& expanded) = 0;
  static Environment& Default();
};

inline Environment& TheEnvironment() { return Seam<Environment>::Get(); }

// Windows' rule for expanding "%NAME%": a defined name gives its value; an
// undefined one stays as written, both percent signs included, and expansion
// goes on after it; a "%" without a closing one stays, with all after it.
// lookup gives false for an undefined name.
std::string ExpandVariables(const std::string& text,
                            const std::function<bool(const std::string&, std::string&)>& lookup);

// The result of Expand for an expansion into a buffer of bufferSize.
uint32_t ExpansionResult(const std::string& expansion, size_t bufferSize, std::string& expanded);
