// The bridge's JSON channel: the page script injected into the shell's own
// documents, and the message handler that answers it.
#ifndef TARVONA_SHELL_GTK_BRIDGE_CHANNEL_H_
#define TARVONA_SHELL_GTK_BRIDGE_CHANNEL_H_

#include <webkit2/webkit2.h>

#include "core/commands.h"

namespace tarvona {

class BridgeChannel {
 public:
  explicit BridgeChannel(CommandRouter& router) : router_(router) {}

  // Adds the page script and the handler. Messages carry no frame of their
  // own, so `*view`'s current address tells which document sent them.
  void Install(WebKitUserContentManager* manager, const std::string& page_script, WebKitWebView** view);

 private:
  static gboolean OnMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                            gpointer self);

  CommandRouter& router_;
  WebKitWebView** view_ = nullptr;
};

}  // namespace tarvona

#endif  // TARVONA_SHELL_GTK_BRIDGE_CHANNEL_H_
