// The asset scheme: the embedded UI files. (Commands never arrive here: the
// bridge extension carries them, bytes included.)
#ifndef TARVONA_SHELL_GTK_ASSET_SCHEME_H_
#define TARVONA_SHELL_GTK_ASSET_SCHEME_H_

#include <webkit2/webkit2.h>

#include "core/asset_server.h"

namespace tarvona {

class AssetScheme {
 public:
  explicit AssetScheme(const AssetServer& server) : server_(server) {}
  void Register(WebKitWebContext* context);

 private:
  void OnRequest(WebKitURISchemeRequest* request);
  void ServeAsset(WebKitURISchemeRequest* request);

  const AssetServer& server_;
};

}  // namespace tarvona

#endif  // TARVONA_SHELL_GTK_ASSET_SCHEME_H_
