// The asset scheme: embedded UI files, and the bridge's raw-byte calls (POST
// to a bridge path), which the fetch body carries without any copying through
// the message channel.
#ifndef TARVONA_SHELL_GTK_ASSET_SCHEME_H_
#define TARVONA_SHELL_GTK_ASSET_SCHEME_H_

#include <webkit2/webkit2.h>

#include "core/asset_server.h"
#include "core/commands.h"

namespace tarvona {

class AssetScheme {
 public:
  AssetScheme(const AssetServer& server, CommandRouter& router) : server_(server), router_(router) {}
  void Register(WebKitWebContext* context);

 private:
  void OnRequest(WebKitURISchemeRequest* request);
  void ServeAsset(WebKitURISchemeRequest* request);
  void HandleBridgeCall(WebKitURISchemeRequest* request);

  const AssetServer& server_;
  CommandRouter& router_;
};

}  // namespace tarvona

#endif  // TARVONA_SHELL_GTK_ASSET_SCHEME_H_
