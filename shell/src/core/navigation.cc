#include "core/navigation.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/shell_config.h"

namespace tarvona {
namespace {

std::string SchemeOf(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme(url.substr(0, colon));
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
  for (char& c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

// The asset origin itself, its blob: addresses and the empty documents.
bool IsOwnDocument(std::string_view url, const std::string& scheme) {
  if (scheme == "about") return true;
  if (scheme == "blob") return IsAssetOriginUrl(url.substr(5));
  return IsAssetOriginUrl(url);
}

bool IsHandedOut(const std::string& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

}  // namespace

NavigationVerdict ForNavigation(std::string_view url) {
  std::string scheme = SchemeOf(url);
  if (IsOwnDocument(url, scheme) || scheme == "data" || scheme == "http" || scheme == "https") {
    return NavigationVerdict::kAllow;
  }
  return IsHandedOut(scheme) ? NavigationVerdict::kOpenOutside : NavigationVerdict::kRefuse;
}

NavigationVerdict ForMainDocument(std::string_view url) {
  std::string scheme = SchemeOf(url);
  if (IsOwnDocument(url, scheme)) return NavigationVerdict::kAllow;
  return IsHandedOut(scheme) ? NavigationVerdict::kOpenOutside : NavigationVerdict::kRefuse;
}

NavigationVerdict ForNewWindow(std::string_view url) {
  return IsHandedOut(SchemeOf(url)) ? NavigationVerdict::kOpenOutside : NavigationVerdict::kRefuse;
}

}  // namespace tarvona
