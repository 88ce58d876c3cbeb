// Answers one request of the asset scheme from the embedded table.
#ifndef TARVONA_SHELL_CORE_ASSET_SERVER_H_
#define TARVONA_SHELL_CORE_ASSET_SERVER_H_

#include <optional>
#include <string>
#include <string_view>

#include "core/asset_table.h"
#include "core/status.h"

namespace tarvona {

struct ServedAsset {
  int status = 200;
  std::string path;  // the table path that was found
  std::string_view content_type;
  std::optional<std::string> policy;  // Content-Security-Policy, HTML only
  std::string body;
};

// The table path a request path resolves to: "/" and unknown app routes fall
// back to the entry document. Empty when not even index.html exists.
std::optional<std::string> ResolveAssetPath(const AssetTable& table, std::string_view url_path);

class AssetServer {
 public:
  AssetServer(const AssetTable& table, std::string document_policy)
      : table_(table), document_policy_(std::move(document_policy)) {}

  // `url_path` is the raw path of the request URL (still percent-encoded).
  Result<ServedAsset> Serve(std::string_view url_path) const;

 private:
  const AssetTable& table_;
  std::string document_policy_;
};

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_ASSET_SERVER_H_
