// The script the bridge extension runs in the shell's own top document before
// any page script: it receives the extension's native sender and defines the
// bridge global and the two page helpers.
#ifndef TARVONA_SHELL_CORE_BRIDGE_SCRIPT_H_
#define TARVONA_SHELL_CORE_BRIDGE_SCRIPT_H_

#include <string>

namespace tarvona {

// A function expression `(send) => void`. `send(command, json, bytes, name,
// done)` posts one call; `done(answerText)` receives {"ok","value"|"error"}.
std::string PageScript();

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_BRIDGE_SCRIPT_H_
