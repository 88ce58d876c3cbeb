/*
 * Parses version strings into SemVer and orders them. ParseSemVer cuts the text from the right,
 * first build metadata, then the pre-release, until three numbers remain. CompareSemVer relies on
 * what the parser refuses, above all leading zeros, when it compares numeric identifiers as text.
 */
#include "version.h"

#include <algorithm>
#include <charconv>

namespace tarvona::update {
namespace {

bool IsDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsIdentifier(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// A lone "0" is accepted, "02" is not. Numbers beyond uint64_t make from_chars report an error, so
// they give nullopt and don't wrap.
std::optional<uint64_t> ParseNumber(std::string_view s) {
  if (!IsDigits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the end to push the last part. Empty parts are kept, so "beta..1" gives
  // "beta", "" and "1", and the callers refuse the empty one.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == sep) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

int CompareIdentifiers(const std::string& a, const std::string& b) {
  bool a_num = IsDigits(a), b_num = IsDigits(b);
  if (a_num && b_num) {
    // Without leading zeros the longer number is the larger: "2" precedes "11". At equal length
    // text order is numeric order.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
  }
  if (a_num != b_num) return a_num ? -1 : 1;  // numeric identifiers sort first
  return a.compare(b);
}

}  // namespace

std::optional<SemVer> ParseSemVer(std::string_view text) {
  // Build metadata goes first because it may contain a dash: in "1.0.0+a-b" the dash would
  // otherwise start a pre-release.
  if (size_t plus = text.find('+'); plus != std::string_view::npos) {
    for (std::string_view id : Split(text.substr(plus + 1), '.'))
      if (!IsIdentifier(id)) return std::nullopt;
    text = text.substr(0, plus);
  }
  SemVer v;
  if (size_t dash = text.find('-'); dash != std::string_view::npos) {
    for (std::string_view id : Split(text.substr(dash + 1), '.')) {
      // An all-digit identifier must also pass ParseNumber, so "01" is refused while "0a" is fine.
      if (!IsIdentifier(id) || (IsDigits(id) && !ParseNumber(id))) return std::nullopt;
      v.prerelease.emplace_back(id);
    }
    text = text.substr(0, dash);
  }
  std::vector<std::string_view> core = Split(text, '.');
  if (core.size() != 3) return std::nullopt;
  auto major = ParseNumber(core[0]), minor = ParseNumber(core[1]), patch = ParseNumber(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  v.major = *major;
  v.minor = *minor;
  v.patch = *patch;
  return v;
}

int CompareSemVer(const SemVer& a, const SemVer& b) {
  if (a.major != b.major) return a.major < b.major ? -1 : 1;
  if (a.minor != b.minor) return a.minor < b.minor ? -1 : 1;
  if (a.patch != b.patch) return a.patch < b.patch ? -1 : 1;
  if (a.prerelease.empty() || b.prerelease.empty()) {
    if (a.prerelease.empty() == b.prerelease.empty()) return 0;
    return a.prerelease.empty() ? 1 : -1;  // a pre-release precedes its release
  }
  size_t n = std::min(a.prerelease.size(), b.prerelease.size());
  for (size_t i = 0; i < n; ++i)
    if (int c = CompareIdentifiers(a.prerelease[i], b.prerelease[i]); c != 0) return c < 0 ? -1 : 1;
  // All shared identifiers are equal here, so the shorter list precedes: "alpha" before "alpha.1".
  if (a.prerelease.size() == b.prerelease.size()) return 0;
  return a.prerelease.size() < b.prerelease.size() ? -1 : 1;
}

}  // namespace tarvona::update
