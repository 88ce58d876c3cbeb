// What the bridge extension (web process) and the shell (UI process) send each
// other: one user message per call, answered by one reply.
#ifndef TARVONA_SHELL_GTK_BRIDGE_WIRE_H_
#define TARVONA_SHELL_GTK_BRIDGE_WIRE_H_

namespace tarvona::wire {

// Initialisation data of the extension: (key, page script).
inline constexpr char kSetupType[] = "(ss)";

// A call: (key, sending frame's address, command, raw, json, file name, bytes).
inline constexpr char kCallName[] = "tarvona.invoke";
inline constexpr char kCallType[] = "(sssbsmsay)";

// Its answer: the JSON text {"ok": true, "value": …} or {"ok": false, "error": …}.
inline constexpr char kReplyName[] = "tarvona.reply";
inline constexpr char kReplyType[] = "(s)";

inline constexpr char kExtensionFile[] = "libtarvona-bridge.so";

}  // namespace tarvona::wire

#endif  // TARVONA_SHELL_GTK_BRIDGE_WIRE_H_
