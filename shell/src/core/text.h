// Small text helpers shared by the asset scheme and the commands.
#ifndef TARVONA_SHELL_CORE_TEXT_H_
#define TARVONA_SHELL_CORE_TEXT_H_

#include <string>
#include <string_view>

namespace tarvona {

// Decodes %XX escapes; a malformed escape is kept as it is.
std::string PercentDecode(std::string_view text);

// Reads bytes as UTF-8, replacing each invalid sequence with U+FFFD.
std::u32string DecodeUtf8Lossy(std::string_view bytes);
std::string EncodeUtf8(std::u32string_view text);

bool IsUnicodeWhiteSpace(char32_t c);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_TEXT_H_
