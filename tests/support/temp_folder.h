#pragma once

#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in
// it when the object goes. Paths are in the program's Windows form.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, without a trailing backslash.
  const std::string& Path() const { return path_; }
  // Path() + "\" + relative (relative may use backslashes).
  std::string Join(const std::string& relative) const;

  // Writes a file below the folder, making the folders on its way.
  std::string Write(const std::string& relative, const std::string& content) const;
  std::string MakeSubfolder(const std::string& relative) const;

 private:
  std::string path_;
};

// Reads a whole file; empty when it can't be read.
std::string ReadWholeFile(const std::string& path);

// The names directly in a folder, "." and ".." left out, sorted.
std::vector<std::string> FolderNames(const std::string& folder);

// Deletes a folder and everything below it.
void RemoveTree(const std::string& path);
