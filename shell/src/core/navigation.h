// Where the web view may go. The window stays on the asset origin: other
// addresses a user can reasonably mean go to the system's handler instead.
#ifndef TARVONA_SHELL_CORE_NAVIGATION_H_
#define TARVONA_SHELL_CORE_NAVIGATION_H_

#include <span>
#include <string>
#include <string_view>

namespace tarvona {

enum class NavigationVerdict { kAllow, kOpenOutside, kRefuse };

// Before any request, for the main frame or a frame (WebKitGTK does not say
// which). `frame_origins` are the outside origins the policy lets frames show:
// only those may load here (a main-frame document of theirs is stopped when it
// answers); any other http(s) address goes to the system handler at once. A
// request with a body (a form POST) never leaves the asset origin.
NavigationVerdict ForNavigation(std::string_view url, std::string_view method,
                                std::span<const std::string> frame_origins);

// When the main frame's document has answered.
NavigationVerdict ForMainDocument(std::string_view url);

// A request for a new window (there is only one).
NavigationVerdict ForNewWindow(std::string_view url);

// "scheme://host[:port]" of an http(s) address, lower-cased; empty otherwise.
std::string OriginOf(std::string_view url);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_NAVIGATION_H_
