/*
 * Decodes percent-escaped text, splits query strings into decoded pairs and matches request
 * origins against a fixed set. Nothing here keeps state; ParseQuery sends both halves of a pair
 * through PercentDecode, whose nullopt makes the whole query fail.
 */
#include "http_util.h"

#include "text.h"

namespace tarvona {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text, bool plus_is_space) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Two more characters must follow: "%4" stops here because i + 2 equals the size, while
      // "%41" gives 4 * 16 + 1 = 65, 'A'.
      if (i + 2 >= text.size()) return std::nullopt;
      int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (c == '+' && plus_is_space) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

bool ParseQuery(std::string_view query, std::multimap<std::string, std::string>* out) {
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    size_t eq = pair.find('=');
    auto key = PercentDecode(pair.substr(0, eq), true);
    auto value = PercentDecode(eq == std::string_view::npos ? "" : pair.substr(eq + 1), true);
    // Pairs decoded before the bad one are already in out.
    if (!key || !value) return false;
    out->emplace(std::move(*key), std::move(*value));
  }
  return true;
}

bool AllowedOrigin(std::string_view origin) {
  if (origin == "tarvona://localhost") return true;
  for (std::string_view host : {"http://127.0.0.1", "http://localhost"}) {
    if (origin.substr(0, host.size()) != host) continue;
    std::string_view rest = origin.substr(host.size());
    if (rest.empty()) return true;
    // Six characters are the colon and at most five digits. Requiring the colon refuses a longer
    // host name that merely begins with localhost.
    if (rest[0] == ':' && rest.size() <= 6 && IsDigits(rest.substr(1))) return true;
  }
  return false;
}

}  // namespace tarvona
