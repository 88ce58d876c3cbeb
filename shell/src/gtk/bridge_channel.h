// The shell's side of the bridge: loads the web-process extension with the key
// and the page script, and answers the calls it forwards.
#ifndef TARVONA_SHELL_GTK_BRIDGE_CHANNEL_H_
#define TARVONA_SHELL_GTK_BRIDGE_CHANNEL_H_

#include <string>

#include <webkit2/webkit2.h>

#include "core/commands.h"

namespace tarvona {

class BridgeChannel {
 public:
  explicit BridgeChannel(CommandRouter& router) : router_(router) {}

  // Before the first view: where the extension lives and what it gets.
  void Prepare(WebKitWebContext* context, const std::string& key, const std::string& page_script);
  // Answers the calls coming from `view`'s extension.
  void Attach(WebKitWebView* view);

 private:
  static gboolean OnMessage(WebKitWebView* view, WebKitUserMessage* message, gpointer self);

  CommandRouter& router_;
};

// The folder holding the extension: beside the executable in a build tree,
// else where the package installs it.
std::string BridgeExtensionFolder();

}  // namespace tarvona

#endif  // TARVONA_SHELL_GTK_BRIDGE_CHANNEL_H_
