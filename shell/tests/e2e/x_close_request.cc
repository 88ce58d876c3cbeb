/*
 * Asks a window to close by sending it a WM_DELETE_WINDOW message, so its program can react
 * itself; the overload taking a display name wraps this in a short-lived connection.
 */
#include "x_close_request.h"

#include <X11/Xlib.h>

namespace tarvona::e2e {

void SendCloseRequest(void* xdisplay, unsigned long window) {
  auto* d = static_cast<::Display*>(xdisplay);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  // Format 32 selects the data.l view filled below.
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window, False, NoEventMask, &ev);
  XSync(d, False);
}

bool SendCloseRequest(const std::string& display, unsigned long window) {
  ::Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  SendCloseRequest(d, window);
  XCloseDisplay(d);
  return true;
}

}  // namespace tarvona::e2e
