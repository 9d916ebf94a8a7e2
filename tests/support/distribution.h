#pragma once

#include <string>

#include "support/bmp_bytes.h"
#include "support/temp_folder.h"

// A distribution folder written by a test: the program's folder, with the
// resource folder (the thirteen skin bitmaps and rscinfo.ini) and menu folders
// holding scripts.
class TestDistribution {
 public:
  static constexpr const char* kSkinFiles[13] = {
      "bcancel.bmp", "bleft.bmp",   "bright.bmp",  "bfinish.bmp", "cbrand.bmp",
      "clogo.bmp",   "slogo.bmp",   "bar.bmp",     "dbg.bmp",     "bcancelf.bmp",
      "bleftf.bmp",  "brightf.bmp", "bfinishf.bmp"};

  // The place of the program file (it need not be there).
  std::string ProgramPath() const { return folder_.Join("setup.exe"); }
  const TempFolder& Folder() const { return folder_; }

  // Every skin bitmap as a small plain picture, the splash picture as given
  // (not written when empty).
  void WriteSkin(const std::string& slogo = PlainBmp(8, 8)) const {
    for (const char* name : kSkinFiles) {
      const std::string bytes = std::string(name) == "slogo.bmp" ? slogo : PlainBmp(4, 4);
      if (!bytes.empty()) folder_.Write(std::string("rsc\\") + name, bytes);
    }
  }
  void WriteConfig(const std::string& ini) const { folder_.Write("rsc\\rscinfo.ini", ini); }
  // menuFolder\DEVICE.mnu; the script's full path.
  std::string WriteScript(const std::string& menuFolder, const std::string& device,
                          const std::string& text) const {
    return folder_.Write(menuFolder + "\\" + device + ".mnu", text);
  }

  // A correct script of two menus for the device, titled title.
  static std::string Script(const std::string& device, const std::string& title) {
    return device + "\n2\n" + title + "\n1.0\n-\nMENU 0 1\nQUIT\nbye\nMENU 1 1\nQUIT\nbye\nEND\n";
  }

 private:
  TempFolder folder_;
};
