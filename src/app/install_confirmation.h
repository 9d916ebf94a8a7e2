#pragma once

#include <string>
#include <vector>

#include "menu/menu_script.h"

// The pieces of the navigator and the install confirmation that need no page.

inline bool IsInstallKind(int32_t kind) {
  return kind >= OPTION_INSTALL_EPOC && kind <= OPTION_INSTALL_PALM;
}

// Where an install option's package lies: the menu's script folder, its package
// folder and the option's file (the install procedure adds the extensions).
std::string PackagePath(const Menu& menu, const MenuOption& option);

// The summary's text: the labels of the chosen install options, then, under
// the heading, the other options of the menu that name the same files. twice
// gets the chosen options whose package is already listed (each package is
// installed once).
std::string BuildInstallSummary(const Menu& menu, const char* sharedHeading,
                                std::vector<int>& twice);

// The warning after a failed install: the language's text with the option's
// label in the place of its "%s" (and "%%" as "%"). The text comes from the
// resource pack, so nothing else in it is taken as a format.
std::string FormatInstallWarning(const char* format, const std::string& label);

// File names compared as the program's run time compares them: letters of
// Windows-1252 in either case.
bool SameFileName(const std::string& a, const std::string& b);
