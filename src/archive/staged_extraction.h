#pragma once

#include <cstdint>
#include <string>

#include "archive/stored_source.h"
#include "platform/binary_file.h"

// The two stages of a compressed archive's extraction, sharing the temporary
// stored archive while it is open: the unpacking writes it through the file,
// and the stored extraction reads what was just written from views of it.

// ExtractStoredArchive with the archive's bytes from archive; archivePath names
// it in the messages.
int32_t ExtractStoredFrom(StoredSource& archive, const std::string& archivePath,
                          const std::string& targetFolder);

// UnpackCompressedArchive into output, created (or emptied) and open for
// reading and writing at outputPath, which names it in the messages. output
// stays open, holding the stored archive.
int32_t UnpackInto(const std::string& archivePath, const std::string& outputPath,
                   BinaryFile& output);

// Views of the temporary archive that the stored extraction reads it through:
// small enough for a 32-bit address space, large enough that mapping costs
// nothing beside the copying.
constexpr size_t APK_TEMP_VIEW = size_t{16} << 20;
