/*
 * These helpers share no state and can be called in any order. Case mapping, trimming and digit
 * checks compare literal bytes and ASCII ranges instead of asking the locale, so part of a
 * multi-byte character is not mistaken for a letter or a space. Only IsValidUtf8 checks that the
 * bytes are well formed; the others copy or count what they are given.
 */
#include "text.h"

#include <ctime>

namespace tarvona {

// At each position the two-byte capitals are tried first, then a single byte is mapped. The size
// can change either way: "IŞIK" is 5 bytes and becomes "ışık" with 7, while "İ" shrinks to the one
// byte "i".
std::string TurkishLower(std::string_view text) {
  static constexpr struct {
    std::string_view upper, lower;
  } kPairs[] = {{"İ", "i"}, {"Ç", "ç"}, {"Ğ", "ğ"}, {"Ö", "ö"}, {"Ş", "ş"}, {"Ü", "ü"}};
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& pair : kPairs) {
      // substr clamps at the end of the text, so a cut-off character simply fails to match and is
      // copied byte by byte.
      if (text.substr(i, pair.upper.size()) == pair.upper) {
        out += pair.lower;
        i += pair.upper.size();
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    char c = text[i++];
    if (c == 'I') {
      out += "ı";
    } else if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  return out;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string Trim(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  // Blank text must leave here, because substr throws when it starts at npos.
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(begin, end - begin + 1));
}

size_t Utf8Length(std::string_view text) {
  size_t n = 0;
  // Continuation bytes look like 10xxxxxx and are skipped, so "ış" counts as 2 from its 4 bytes.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int extra;
    uint32_t cp;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so two-byte leads begin at 0xC2 and
    // need no range check further down.
    if (c >= 0xC2 && c <= 0xDF) extra = 1, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) extra = 2, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3, cp = c & 0x07;
    else return false;
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // E0 80 80 decodes to 0 and is refused as overlong; F4 90 80 80 decodes to 0x110000 and is
    // refused as too large.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    p += extra + 1;
  }
  return true;
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string FormatTime(int64_t unix_millis) {
  // Division drops the milliseconds: 1500 gives 1970-01-01 00:00:01.
  std::time_t seconds = static_cast<std::time_t>(unix_millis / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

std::string ToHex(const unsigned char* data, size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 15];
  }
  return out;
}

// "&" stays as it is, so entities already in the text survive and a second pass changes nothing.
std::string EscapeAngles(std::string_view html) {
  std::string out;
  out.reserve(html.size());
  for (char c : html) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// The caller must pass a valid code point, as nothing is checked here. U+011E takes the two-byte
// branch and becomes C4 9E.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t Latin5(unsigned char byte) {
  switch (byte) {
    case 0xD0: return 0x011E;  // Ğ
    case 0xDD: return 0x0130;  // İ
    case 0xDE: return 0x015E;  // Ş
    case 0xF0: return 0x011F;  // ğ
    case 0xFD: return 0x0131;  // ı
    case 0xFE: return 0x015F;  // ş
    default: return byte;
  }
}

// Unlike EscapeAngles this also escapes "&", so it must run once per text: a second pass turns
// "&amp;" into "&amp;amp;".
std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::string ShortDate(const std::string& day) {
  // The parts are cut by position, so a time after the day is dropped.
  return day.size() < 10 ? day : day.substr(8, 2) + "." + day.substr(5, 2) + "." + day.substr(0, 4);
}

}  // namespace tarvona
