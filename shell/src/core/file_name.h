// The suggested name of a save dialog, from the page's x-file-name header.
#ifndef TARVONA_SHELL_CORE_FILE_NAME_H_
#define TARVONA_SHELL_CORE_FILE_NAME_H_

#include <optional>
#include <string>
#include <string_view>

namespace tarvona {

inline constexpr std::string_view kDefaultFileName = "dosya";
inline constexpr size_t kMaxFileNameChars = 200;

// Header value (percent-encoded, visible ASCII or tab) to a safe file name.
std::string SuggestedFileName(const std::optional<std::string>& header);

// Drops characters a file name must not hold, trims, strips leading dots;
// "dosya" when nothing is left, else at most 200 characters.
std::string CleanFileName(std::string_view utf8);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_FILE_NAME_H_
