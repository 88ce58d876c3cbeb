// Where the web view may go. The window stays on the asset origin: other
// addresses a user can reasonably mean go to the system's handler instead.
#ifndef TARVONA_SHELL_CORE_NAVIGATION_H_
#define TARVONA_SHELL_CORE_NAVIGATION_H_

#include <string_view>

namespace tarvona {

enum class NavigationVerdict { kAllow, kOpenOutside, kRefuse };

// Before any request, for the main frame or a subframe (frames may show what
// the page's policy allows, so http(s) is decided later for the main frame).
NavigationVerdict ForNavigation(std::string_view url);

// When the main frame's document has answered.
NavigationVerdict ForMainDocument(std::string_view url);

// A request for a new window (there is only one).
NavigationVerdict ForNewWindow(std::string_view url);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_NAVIGATION_H_
