#include "archive/apk_directory.h"

#include "platform/binary_file.h"

namespace {

// The decoded start of a compressed archive is kept whole, since its copies may
// reach back anywhere; names of a few hundred bytes need little, and this much
// is refused.
constexpr size_t kMaxDecodedPrefix = size_t{64} << 20;

}  // namespace

int32_t ReadApkDirectory(const std::string& path, ApkDirectory& directory,
                         ArchiveFailure& failure) {
  directory = ApkDirectory();
  BinaryFile file;
  const int32_t opened = OpenArchive(path, file, directory.compressed, failure);
  if (opened != APK_OK) return opened;
  if (!directory.compressed) {
    StoredTableSource source(file, path);
    return ReadTableAndNames(source, directory, failure);
  }
  file.Close();
  DecodedTableSource source(path, kMaxDecodedPrefix);
  const int32_t code = source.Open(failure);
  if (code != APK_OK) return code;
  directory.announcedSize = source.Announced();
  return ReadTableAndNames(source, directory, failure);
}

int32_t ReadApkDirectory(const std::string& path, ApkDirectory& directory, std::string& message) {
  ArchiveFailure failure;
  const int32_t code = ReadApkDirectory(path, directory, failure);
  if (code != APK_OK) message = FormatArchiveMessage(failure.format, failure.text);
  return code;
}

int64_t StoredArchiveSize(const std::string& path, const ApkDirectory& directory) {
  if (directory.compressed) return directory.announcedSize;
  BinaryFile file;
  return file.OpenForReading(path) ? file.GetLength() : -1;
}
