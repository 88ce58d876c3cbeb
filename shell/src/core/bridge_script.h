// The script injected into the shell's own documents before any page script:
// the bridge global and the two page helpers.
#ifndef TARVONA_SHELL_CORE_BRIDGE_SCRIPT_H_
#define TARVONA_SHELL_CORE_BRIDGE_SCRIPT_H_

#include <string>
#include <string_view>

namespace tarvona {

std::string PageScript(std::string_view bridge_key);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_BRIDGE_SCRIPT_H_
