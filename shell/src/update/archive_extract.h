// Unpacks a gzip-compressed tar archive into a folder, refusing every entry
// that could write outside it.
#ifndef TARVONA_SHELL_UPDATE_ARCHIVE_EXTRACT_H_
#define TARVONA_SHELL_UPDATE_ARCHIVE_EXTRACT_H_

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "../core/status.h"

namespace tarvona::update {

// What an archive may unpack to, all files together.
inline constexpr uint64_t kMaxUnpackedBytes = uint64_t{4} << 30;

// `dest` must exist and should be empty. Refuses absolute names, `..`
// components, links whose target leaves `dest`, special files, and more than
// `max_unpacked` bytes in all. On failure `dest` may hold part of the archive:
// the caller removes it.
Status ExtractTarGz(std::string_view archive, const std::filesystem::path& dest,
                    uint64_t max_unpacked = kMaxUnpackedBytes);

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_ARCHIVE_EXTRACT_H_
