#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/text.h"
#include "resources/bmp_header.h"
#include "resources/skin_bitmap.h"

// Linux has no graphics system to hold the picture: the stand-in checks the
// file as the system's loader would and keeps what its header says, in a
// record of its own that takes the place of the bitmap handle.
namespace {

bool ReadHead(const std::string& path, std::vector<uint8_t>& bytes) {
  FILE* file = OpenFileStream(path, "rb");
  if (!file) return false;
  uint8_t block[4096];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + got);
  std::fclose(file);
  return true;
}

}  // namespace

SkinBitmap::~SkinBitmap() { delete static_cast<BitmapInfo*>(m_hBitmap); }

bool SkinBitmap::LoadFromFile(const std::string& path) {
  if (!m_hBitmap) {
    std::vector<uint8_t> bytes;
    BitmapInfo info;
    if (!ReadHead(path, bytes) || !ReadBmpHeader(bytes.data(), bytes.size(), info)) return false;
    m_info = info;
    m_hBitmap = new BitmapInfo(info);
  }
  m_bBuiltIn = 0;
  return true;
}

bool SkinBitmap::LoadFromResource(const char* name) {
  if (!m_hBitmap) {
    // The one bitmap among the program's resources (src/setup.rc).
    if (!name || !EqualsNoCase(name, BUILTIN_BAR_NAME)) return false;
    m_info = BitmapInfo{0, BUILTIN_BAR_WIDTH, BUILTIN_BAR_HEIGHT,
                        (BUILTIN_BAR_WIDTH * BUILTIN_BAR_BITS + 15) / 16 * 2, 1, BUILTIN_BAR_BITS};
    m_hBitmap = new BitmapInfo(m_info);
  }
  m_bBuiltIn = 1;
  return true;
}
