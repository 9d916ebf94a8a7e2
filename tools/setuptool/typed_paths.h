#pragma once

#include <string>
#include <utility>
#include <vector>

// The paths that the tool shows, as the user typed them: the program works on
// its Windows form of each (made absolute where it changes folders), and a
// path that it names in a message is given back in the typed form, with
// anything below it in the form of the system the tool runs on.
class TypedPaths {
 public:
  // A file: windowsForm is shown as typed.
  void AddFile(const std::string& windowsForm, const std::string& typed);
  // A folder: windowsForm and everything below it. windowsForm may end in a
  // backslash, typed in a separator, or not.
  void AddFolder(const std::string& windowsForm, const std::string& typed);
  // A path the program named; one that is none of these is left as it is.
  std::string Show(const std::string& windowsPath) const;
  // A message that names one of these paths somewhere: the path runs from
  // there to the end, or to a " (" that begins a reason.
  std::string ShowIn(const std::string& message) const;

 private:
  std::vector<std::pair<std::string, std::string>> files_, folders_;
};

// The folder part of a path as typed, with its separator ("" for a bare name).
std::string TypedFolderOf(const std::string& typed);

// Prints an archive's failure: "setuptool: ARCHIVE: message (reason)", the
// paths in the message shown as typed.
struct ArchiveFailure;
void PrintArchiveFailure(const std::string& archive, const TypedPaths& paths,
                         const ArchiveFailure& failure);

// Prints "setuptool: WHERE: message" on standard error, with " (reason)" when
// there is one.
void PrintProblem(const std::string& where, const std::string& message,
                  const std::string& reason = std::string());
