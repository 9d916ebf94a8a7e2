/*
 * Sends stderr's descriptor to a temporary file, named by process number and counter, until Finish
 * restores it, reads the text back and deletes the file.
 */
#include "support/stderr_capture.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#define getpid _getpid
#define dup _dup
#define dup2 _dup2
#define close _close
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "platform/file_system.h"
#include "platform/paths.h"
#include "support/temp_folder.h"

namespace {
int g_captureNumber = 0;
}

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  path_ = GetTempFolder() + "setup-stderr-" + std::to_string(getpid()) + "-" +
          std::to_string(g_captureNumber++) + ".txt";
  FILE* file = OpenFileStream(path_, "wb");
  if (!file) std::abort();
  saved_ = dup(fileno(stderr));
  dup2(fileno(file), fileno(stderr));
  // After dup2 stderr's descriptor refers to the file by itself, so this one can go.
  std::fclose(file);
}

std::string StderrCapture::Finish() {
  if (!finished_) {
    // Text still buffered must reach the file before the descriptor is switched back.
    std::fflush(stderr);
    dup2(saved_, fileno(stderr));
    close(saved_);
    finished_ = true;
    text_ = ReadWholeFile(path_);
    RemoveFile(path_);
  }
  return text_;
}

StderrCapture::~StderrCapture() { Finish(); }
