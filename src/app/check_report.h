#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BinaryFile;

// What the distribution check found, for a caller that wants more than the
// report's lines (setuptool's JSON). The report file says the same in words.

constexpr int32_t FINDING_DIRECTORY = 0;  // a menu's package folder
constexpr int32_t FINDING_FILE = 1;       // a page, document or program
constexpr int32_t FINDING_PACKAGE = 2;    // neither the archive nor the platform's own files

struct CheckFinding {
  int32_t kind = FINDING_FILE;
  std::string path;                // the path tested, in the program's form
  std::vector<std::string> tried;  // a package: the archive, then the platform's files
};

struct CheckedMenu {
  int32_t number = 0;
  std::vector<CheckFinding> findings;
};

struct CheckedScript {
  std::string scriptFolder;
  std::string deviceName;
  std::vector<CheckedMenu> menus;  // those the check reached
};

struct CheckOutcome {
  std::vector<CheckedScript> scripts;
  bool cancelled = false;
};

// What RunCheckReport ends with.
constexpr int32_t CHECK_SOMETHING_MISSING = 0;
constexpr int32_t CHECK_ALL_PRESENT = 1;
constexpr int32_t CHECK_NO_REPORT = -1;  // report.txt could not be created or written

// The test of one folder or one page, document or program: nothing to test for
// an address ("http://", "mailto://", letters as written); otherwise, when no
// entry matches base\name (wildcards match), writes "Directory ... not found."
// or "File ... not found." into the report and clears ok.
void CheckPathExists(int32_t& ok, BinaryFile& file, const std::string& base,
                     const std::string& name, bool isDirectory);
