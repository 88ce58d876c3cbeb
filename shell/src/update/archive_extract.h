// Unpacks a gzip-compressed tar archive into a folder, refusing every entry
// that could write outside it.
#ifndef TARVONA_SHELL_UPDATE_ARCHIVE_EXTRACT_H_
#define TARVONA_SHELL_UPDATE_ARCHIVE_EXTRACT_H_

#include <filesystem>
#include <string_view>

#include "../core/status.h"

namespace tarvona::update {

// `dest` must exist and should be empty. Refuses absolute names, `..`
// components, links whose target leaves `dest`, and special files. On failure
// `dest` may hold part of the archive: the caller removes it.
Status ExtractTarGz(std::string_view archive, const std::filesystem::path& dest);

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_ARCHIVE_EXTRACT_H_
