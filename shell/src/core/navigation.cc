/*
 * Decides from the text of an address whether the web view loads it, hands it to the system or
 * refuses it. The three entry points read the scheme through SchemeOf and keep no state.
 * ForNavigation and ForMainDocument let the app's own documents through first; ForNewWindow has no
 * such step and so never allows anything.
 */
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

// The asset origin itself, its blob: addresses and its frames' inline
// documents. An empty top document (about:blank) would blank the panel.
bool IsOwnDocument(std::string_view url, const std::string& scheme) {
  if (scheme == "about") return url == "about:srcdoc";
  // Skips the five characters of "blob:", so the origin that made the blob decides.
  if (scheme == "blob") return IsAssetOriginUrl(url.substr(5));
  return IsAssetOriginUrl(url);
}

bool IsHandedOut(const std::string& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

// An empty method counts as GET. The comparison is case-sensitive.
bool CarriesBody(std::string_view method) { return !method.empty() && method != "GET" && method != "HEAD"; }

}  // namespace

std::string OriginOf(std::string_view url) {
  std::string scheme = SchemeOf(url);
  // A non-empty scheme means the colon was found, so substr starts inside the text.
  if ((scheme != "http" && scheme != "https") || url.substr(scheme.size(), 3) != "://") return {};
  size_t start = scheme.size() + 3;
  // The port stays part of the origin; path, query and fragment do not.
  size_t end = url.find_first_of("/?#", start);
  std::string origin = scheme + "://" + std::string(url.substr(start, end == std::string_view::npos ? url.npos : end - start));
  for (char& c : origin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return origin;
}

NavigationVerdict ForNavigation(std::string_view url, std::string_view method,
                                std::span<const std::string> frame_origins) {
  std::string scheme = SchemeOf(url);
  if (IsOwnDocument(url, scheme)) return NavigationVerdict::kAllow;
  // Has to come after the own-document test, so the app's own forms pass, and before the data: and
  // frame rules, which would otherwise let a POST through.
  if (CarriesBody(method)) return NavigationVerdict::kRefuse;
  if (scheme == "data") return NavigationVerdict::kAllow;
  if (scheme == "http" || scheme == "https") {
    std::string origin = OriginOf(url);
    // Compares whole strings, so the listed origins must be lower-case and without a trailing
    // slash.
    bool framed = std::find(frame_origins.begin(), frame_origins.end(), origin) != frame_origins.end();
    return framed ? NavigationVerdict::kAllow : NavigationVerdict::kOpenOutside;
  }
  return IsHandedOut(scheme) ? NavigationVerdict::kOpenOutside : NavigationVerdict::kRefuse;
}

NavigationVerdict ForMainDocument(std::string_view url) {
  std::string scheme = SchemeOf(url);
  if (IsOwnDocument(url, scheme)) return NavigationVerdict::kAllow;
  // There is no frame list here: a player address that ForNavigation allows goes outside once it
  // answers as the main document.
  return IsHandedOut(scheme) ? NavigationVerdict::kOpenOutside : NavigationVerdict::kRefuse;
}

NavigationVerdict ForNewWindow(std::string_view url) {
  return IsHandedOut(SchemeOf(url)) ? NavigationVerdict::kOpenOutside : NavigationVerdict::kRefuse;
}

}  // namespace tarvona
