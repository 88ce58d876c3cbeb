// Semantic versions (MAJOR.MINOR.PATCH[-PRERELEASE][+BUILD]) and their precedence.
#ifndef TARVONA_SHELL_UPDATE_VERSION_H_
#define TARVONA_SHELL_UPDATE_VERSION_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona::update {

struct SemVer {
  uint64_t major = 0;
  uint64_t minor = 0;
  uint64_t patch = 0;
  std::vector<std::string> prerelease;  // dot-separated identifiers; empty for a release
};

// Strict form: no leading "v", no leading zeros in numbers. Build metadata is
// accepted and ignored.
std::optional<SemVer> ParseSemVer(std::string_view text);

// <0, 0 or >0 as `a` precedes, equals or follows `b`.
int CompareSemVer(const SemVer& a, const SemVer& b);

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_VERSION_H_
