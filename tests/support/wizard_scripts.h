#pragma once

#include <string>

// Texts and scripts for walking the wizard in tests.

// Every language text the wizard shows, each saying what it is for.
inline std::string WizardTexts(const std::string& extra = "") {
  const char* texts[] = {"Cancel Setup?",
                         "Demo Setup",
                         "I accept",
                         "Please read this agreement.",
                         "text 4",
                         "text 5",
                         "Ready to install:",
                         "text 7",
                         "text 8",
                         "Register now?",
                         "Open the registration page",
                         "text 11",
                         "Psion",
                         "Nokia 9210",
                         "Pocket PC",
                         "Palm",
                         "No desktop software",
                         "Choose your handheld",
                         "Choose your language",
                         "text 19",
                         "Nothing here for your handheld",
                         "Also about these packages:",
                         "Could not install %s.",
                         "text 23",
                         "Reading the menus"};
  std::string ini = "[lang0]\n";
  for (size_t n = 0; n < sizeof texts / sizeof texts[0]; ++n)
    ini += "text" + std::to_string(n) + "=" + texts[n] + "\n";
  return ini + extra;
}

// A script with its header: the number of menus counted from the body's MENU lines.
inline std::string MenuScriptText(const std::string& device, const std::string& title,
                                  const std::string& url, const std::string& body) {
  int menus = 0;
  for (size_t at = 0; (at = body.find("MENU ", at)) != std::string::npos; at += 5) {
    if (at == 0 || body[at - 1] == '\n') ++menus;
  }
  return device + "\n" + std::to_string(menus) + "\n" + title + "\n1.0\n" + url + "\n" + body +
         "END\n";
}
