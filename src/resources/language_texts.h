#pragma once

// The numbered language texts of rscinfo.ini ("text<n>" in the section of the
// chosen language) that the program shows, by what it shows them for.
constexpr int TEXT_CANCEL_QUESTION = 0;     // asked before a page is cancelled
constexpr int TEXT_SETUP_CAPTION = 1;       // caption of the program's own boxes, splash title
constexpr int TEXT_ACCEPT_LABEL = 2;        // the agreement's acceptance box
constexpr int TEXT_AGREEMENT_TOP = 3;       // above an agreement
constexpr int TEXT_SUMMARY_TOP = 6;         // above the install summary
constexpr int TEXT_REGISTRATION_TOP = 9;    // above the registration offer
constexpr int TEXT_REGISTRATION_ITEM = 10;  // the registration offer's box
constexpr int TEXT_PLATFORM_NAME = 12;      // + platform number: the platform's display name
constexpr int TEXT_NO_INSTALLER = 16;       // no desktop installer on this computer
constexpr int TEXT_PLATFORM_CHOICE_TOP = 17;
constexpr int TEXT_LANGUAGE_CHOICE_TOP = 18;
constexpr int TEXT_NO_PLATFORM = 20;     // installers found, but no script for any of them
constexpr int TEXT_SUMMARY_SHARED = 21;  // the summary's heading of options sharing a package
constexpr int TEXT_INSTALL_FAILED = 22;  // format, "%s" the option's label
constexpr int TEXT_READING_SCRIPT = 24;  // the progress window of a script read in full
