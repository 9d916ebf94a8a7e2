#pragma once

#include <string>

// What the wizard's install step asks of the installer object: one procedure per
// device platform, each given a package path (the menu's script folder, its
// package folder and the option's file, without extension). True when the
// desktop installer was started and has ended, whatever it did; false after the
// procedure has shown its own message.
class InstallProcedures {
 public:
  virtual ~InstallProcedures() = default;
  virtual bool InstallEpoc(const std::string& packagePath) = 0;
  virtual bool InstallNokia(const std::string& packagePath) = 0;
  virtual bool InstallPocketPC(const std::string& packagePath) = 0;
  virtual bool InstallPalm(const std::string& packagePath) = 0;
};
