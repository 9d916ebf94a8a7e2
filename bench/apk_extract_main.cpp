// apk_extract ARCHIVE FOLDER: ExtractApk and nothing else, for timing. Exit 0
// on success, 1 on failure (the message on standard error).
#include <cstdio>

#include "archive/apk_archive.h"
#include "platform/user_paths.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: apk_extract ARCHIVE FOLDER (absolute paths)\n");
    return 2;
  }
  return ExtractApk(FromUserPath(argv[1]), FromUserPath(argv[2])) == APK_OK ? 0 : 1;
}
