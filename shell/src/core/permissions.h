// Which window may call which shell command, and with what scope.
#ifndef TARVONA_SHELL_CORE_PERMISSIONS_H_
#define TARVONA_SHELL_CORE_PERMISSIONS_H_

#include <span>
#include <string_view>

namespace tarvona {

struct PermissionRow {
  std::string_view command;
  std::string_view window;
  std::span<const std::string_view> scope;  // empty: no scope check
};

std::span<const PermissionRow> PermissionTable();

// `*` matches any run of characters, everything else itself.
bool MatchesScopePattern(std::string_view pattern, std::string_view value);

enum class Authorization { kAllowed, kNotListed, kOutOfScope };

// `scoped_value` is what the row's scope patterns are matched against (the
// address for open_external); ignored for rows without a scope.
Authorization Authorize(std::string_view command, std::string_view window, std::string_view scoped_value);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_PERMISSIONS_H_
