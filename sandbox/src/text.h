// Small text helpers shared by validation, search and storage.
#ifndef TARVONA_SANDBOX_TEXT_H_
#define TARVONA_SANDBOX_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvona {

// Lower case with the Turkish rules (İ→i, I→ı) for ASCII and the Turkish letters.
std::string TurkishLower(std::string_view text);
std::string Trim(std::string_view text);
// Lower case of A-Z only: for protocol tokens (header names, media types, extensions).
std::string AsciiLower(std::string_view text);
// Number of Unicode code points (the unit length limits count in).
size_t Utf8Length(std::string_view text);
// Well-formed UTF-8: no stray or missing continuation bytes, overlong forms,
// surrogates or code points past U+10FFFF.
bool IsValidUtf8(std::string_view text);
bool IsDigits(std::string_view text);
// "2026-12-20 22:10:00" in UTC, the service's date-time form.
std::string FormatTime(int64_t unix_millis);
std::string ToHex(const unsigned char* data, size_t size);
// "<" and ">" as "&lt;" and "&gt;": how the service keeps rich texts.
std::string EscapeAngles(std::string_view html);
// Appends code point `cp` as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);
// ISO-8859-9 (and windows-1254 from 0xA0 up): Latin-1 but for six Turkish letters.
char32_t Latin5(unsigned char byte);
// Text for an HTML or XML page: the five markup characters as entities.
std::string EscapeMarkup(std::string_view text);
// "2025-10-05" -> "05.10.2025"; anything shorter than a day is returned as it is.
std::string ShortDate(const std::string& day);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_TEXT_H_
