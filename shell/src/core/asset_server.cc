/*
 * Turns a URL path into a decompressed asset from a table of Brotli-packed entries. Serve resolves
 * the path to a table key, unpacks that entry and attaches its content type, plus the document
 * policy for HTML. Failures come back as an error Status.
 */
#include "core/asset_server.h"

#include <brotli/decode.h>

#include "core/content_type.h"
#include "core/text.h"

namespace tarvona {
namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string NormalisedPath(std::string_view url_path) {
  std::string path = PercentDecode(url_path);
  if (!path.empty() && path.back() == '/') path.pop_back();
  if (path.empty() || path == "/") return "/index.html";
  if (path.front() != '/') path.insert(path.begin(), '/');
  return path;
}

}  // namespace

std::optional<std::string> ResolveAssetPath(const AssetTable& table, std::string_view url_path) {
  std::string path = NormalisedPath(url_path);
  // "/about/" is trimmed to "/about", then tried as "/about", "/about.html" and
  // "/about/index.html". The last candidate makes unknown paths yield the start page, so lookup
  // fails only when the table lacks "/index.html".
  for (std::string candidate : {path, path + ".html", path + "/index.html", std::string("/index.html")}) {
    if (table.Find(candidate)) return candidate;
  }
  return std::nullopt;
}

Result<ServedAsset> AssetServer::Serve(std::string_view url_path) const {
  std::optional<std::string> found = ResolveAssetPath(table_, url_path);
  if (!found) return Status::Error("asset not found: " + PercentDecode(url_path));
  const AssetEntry& entry = *table_.Find(*found);

  ServedAsset asset;
  asset.body.resize(entry.size);
  size_t out_size = entry.size;
  std::span<const uint8_t> packed = table_.CompressedBytes(entry);
  // out_size goes in as the buffer's capacity and comes back as the bytes written, so output
  // shorter than entry.size is refused too.
  if (BrotliDecoderDecompress(packed.size(), packed.data(), &out_size,
                              reinterpret_cast<uint8_t*>(asset.body.data())) != BROTLI_DECODER_RESULT_SUCCESS ||
      out_size != entry.size) {
    return Status::Error("asset corrupt: " + *found);
  }
  asset.path = *found;
  asset.content_type = ContentTypeFor(asset.path);
  if (EndsWith(asset.path, ".html")) asset.policy = document_policy_;
  return asset;
}

}  // namespace tarvona
