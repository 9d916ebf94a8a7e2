// Any bytes as a resource folder's rscinfo.ini and, after a line "===", as the
// text file its "file" keys name (rsc\text.txt): the configuration reads its
// texts, file texts and colours through the native profile reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_scratch.h"
#include "platform/file_system.h"
#include "resources/resource_config.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    const std::string path = fuzz_scratch::Folder("rsc");
    MakeFolder(path + "\\rsc");
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string::size_type split = input.find("\n===\n");
  const size_t iniSize = split == std::string::npos ? size : split;
  fuzz_scratch::WriteFile(Folder() + "\\rsc\\rscinfo.ini", data, iniSize);
  const uint8_t* text = split == std::string::npos ? data : data + split + 5;
  fuzz_scratch::WriteFile(Folder() + "\\rsc\\text.txt", text,
                          size - static_cast<size_t>(text - data));

  static const std::string exeFolder = Folder() + "\\";
  ResourceConfig config(exeFolder);
  for (int language : {0, 1, 11}) {
    config.SelectLanguage(language);
    for (int n = -1; n <= static_cast<int>(config.m_texts.size()); ++n) config.GetText(n);
    for (int n = -1; n <= static_cast<int>(config.m_fileTexts.size()); ++n) config.GetFileText(n);
  }
  config.GetSplashColour();
  config.GetCaptionColour();
  config.LoadTextFile(Folder() + "\\rsc\\text.txt");
  return 0;
}
