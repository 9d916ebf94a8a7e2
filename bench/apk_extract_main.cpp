// apk_extract ARCHIVE FOLDER: ExtractApk and nothing else, for timing.
// apk_extract --unpack ARCHIVE FILE: only the unpacking of a compressed archive
// into the stored archive it holds (the first half of a compressed extraction).
// Absolute paths; exit 0 on success, 1 on failure (the message on standard error).
#include <cstdio>
#include <cstring>

#include "archive/apk_extract.h"
#include "platform/user_paths.h"

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--unpack") == 0) {
    if (SaveCurrentFolder() != APK_OK) return 1;
    return UnpackCompressedArchive(FromUserPath(argv[2]), FromUserPath(argv[3])) == APK_OK ? 0 : 1;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: apk_extract [--unpack] ARCHIVE FOLDER|FILE (absolute paths)\n");
    return 2;
  }
  return ExtractApk(FromUserPath(argv[1]), FromUserPath(argv[2])) == APK_OK ? 0 : 1;
}
