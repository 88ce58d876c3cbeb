/*
 * Decides from a fixed table whether a window may call a command. Authorize looks for the row of
 * that command and window; if the row has a scope, one pattern must match the value. Whatever has
 * no row is not allowed.
 */
#include "core/permissions.h"

namespace tarvona {
namespace {

constexpr std::string_view kOpenScope[] = {"https://*", "http://*", "mailto:*", "tel:*", "sms:*"};

constexpr PermissionRow kRows[] = {
    {"save_file", "main", {}},
    {"copy_text", "main", {}},
    {"open_external", "main", kOpenScope},
    {"print_page", "main", {}},
};

}  // namespace

std::span<const PermissionRow> PermissionTable() { return kRows; }

bool MatchesScopePattern(std::string_view pattern, std::string_view value) {
  // Greedy glob with backtracking to the last star.
  size_t p = 0, v = 0, star = std::string_view::npos, mark = 0;
  while (v < value.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = v;
    } else if (p < pattern.size() && pattern[p] == value[v]) {
      ++p, ++v;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last star takes one more character and matching resumes after it. With
      // "a*b*c" and "a--b--b--c", the second star grows until the final c fits.
      p = star + 1;
      v = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Any pattern left over apart from stars means the value was too short.
  return p == pattern.size();
}

Authorization Authorize(std::string_view command, std::string_view window, std::string_view scoped_value) {
  for (const PermissionRow& row : kRows) {
    if (row.command != command || row.window != window) continue;
    if (row.scope.empty()) return Authorization::kAllowed;
    for (std::string_view pattern : row.scope) {
      if (MatchesScopePattern(pattern, scoped_value)) return Authorization::kAllowed;
    }
    // The first matching row decides.
    return Authorization::kOutOfScope;
  }
  return Authorization::kNotListed;
}

}  // namespace tarvona
