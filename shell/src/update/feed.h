// The release feed (`latest.json`): which version is offered and where its
// archive and signature for this platform are.
#ifndef TARVONA_SHELL_UPDATE_FEED_H_
#define TARVONA_SHELL_UPDATE_FEED_H_

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "../core/status.h"
#include "version.h"

namespace tarvona::update {

struct ReleaseOffer {
  std::string version;  // as written in the feed
  SemVer semver;
  std::string notes;
  std::optional<std::chrono::sys_seconds> pub_date;
  std::string url;
  std::string signature;
};

// Reads the feed and picks the first of `platform_keys` present under
// `platforms`, else the top-level `url`/`signature` pair.
Result<ReleaseOffer> ParseFeed(std::string_view json, std::span<const std::string> platform_keys);

// RFC 3339 date-time, e.g. "2026-03-01T09:30:00.5+03:00"; fractions are dropped.
std::optional<std::chrono::sys_seconds> ParseRfc3339(std::string_view text);

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_FEED_H_
