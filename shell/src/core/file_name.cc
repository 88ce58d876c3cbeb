#include "core/file_name.h"

#include <algorithm>

#include "core/text.h"

namespace tarvona {
namespace {

// Direction overrides and invisible characters would let a name show another
// extension than it has ("rapor\u202Exslx.exe").
bool IsInvisibleFormat(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) ||
         c == 0x061C || c == 0xFEFF;
}

bool IsDropped(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || IsInvisibleFormat(c)) return true;
  return std::u32string_view(U"\"*/:<>?\\|").find(c) != std::u32string_view::npos;
}

void Trim(std::u32string& s) {
  auto first = std::find_if_not(s.begin(), s.end(), IsUnicodeWhiteSpace);
  auto last = std::find_if_not(s.rbegin(), s.rend(), IsUnicodeWhiteSpace).base();
  s = first < last ? std::u32string(first, last) : std::u32string();
}

bool IsHeaderByte(unsigned char c) { return c == '\t' || (c >= 0x20 && c <= 0x7E); }

}  // namespace

std::string CleanFileName(std::string_view utf8) {
  std::u32string name = DecodeUtf8Lossy(utf8);
  std::erase_if(name, IsDropped);
  Trim(name);
  // Repeat until stable: " . .x" would otherwise come out as ".x", a hidden file.
  while (!name.empty() && name.front() == U'.') {
    name.erase(0, name.find_first_not_of(U'.'));
    Trim(name);
  }
  if (name.empty()) return std::string(kDefaultFileName);
  if (name.size() > kMaxFileNameChars) {
    name.resize(kMaxFileNameChars);
    // The cut may leave the name ending in dots or spaces.
    while (!name.empty() && (name.back() == U'.' || IsUnicodeWhiteSpace(name.back()))) name.pop_back();
  }
  return EncodeUtf8(name);
}

std::string SuggestedFileName(const std::optional<std::string>& header) {
  if (!header || !std::all_of(header->begin(), header->end(),
                              [](char c) { return IsHeaderByte(static_cast<unsigned char>(c)); })) {
    return CleanFileName("");
  }
  return CleanFileName(PercentDecode(*header));
}

}  // namespace tarvona
