// The close request a window manager sends when the user closes a window.
// Kept apart from the tests: Xlib's macros (Window, Status, None) clash with their names.
#ifndef TARVONA_SHELL_TESTS_E2E_X_CLOSE_REQUEST_H_
#define TARVONA_SHELL_TESTS_E2E_X_CLOSE_REQUEST_H_

#include <string>

namespace tarvona::e2e {

// Over an open connection (a ::Display*).
void SendCloseRequest(void* xdisplay, unsigned long window);
// Over a connection of its own to `display`; false when it cannot be opened.
bool SendCloseRequest(const std::string& display, unsigned long window);

}  // namespace tarvona::e2e

#endif  // TARVONA_SHELL_TESTS_E2E_X_CLOSE_REQUEST_H_
