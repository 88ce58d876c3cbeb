/*
 * Answers WebKit's requests for the shell's own URI scheme from the asset server. A request passes
 * the origin check in OnRequest, is looked up by path in ServeAsset, and ends in exactly one of
 * Finish or FinishError. Finish builds the full response with content type and optional policy;
 * FinishError makes the load fail with a message.
 */
#include "gtk/asset_scheme.h"

#include <memory>

#include "core/shell_config.h"
#include "core/text.h"

namespace tarvona {
namespace {

void Finish(WebKitURISchemeRequest* request, int status, std::string_view content_type,
            const std::optional<std::string>& policy, std::string body) {
  // The body moves to the heap because WebKit may read the stream after this function has
  // returned. GBytes owns the string and deletes it when its last reference goes, so the bytes are
  // not copied again.
  auto* owned = new std::string(std::move(body));
  GBytes* bytes = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                             [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  std::string type(content_type);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  // Set in the headers too: without it fetch() sees no Content-Type and
  // WebAssembly.instantiateStreaming refuses the module.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", type.c_str());
  if (policy) soup_message_headers_replace(headers, "Content-Security-Policy", policy->c_str());
  // The response takes ownership of the headers, so they are missing from the releases below.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  // These drop only the local references; WebKit and the response hold their own for as long as
  // they need them.
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void FinishError(WebKitURISchemeRequest* request, const std::string& message) {
  // 404 is just the code inside the GError here, not an HTTP status sent to the page.
  GError* error = g_error_new_literal(g_quark_from_static_string("tarvona-asset"), 404, message.c_str());
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

}  // namespace

void AssetScheme::Register(WebKitWebContext* context) {
  std::string scheme(kAssetScheme);
  // WebKit keeps the bare this pointer and no destroy function is given, so this object must
  // outlive the context's use of the scheme.
  webkit_web_context_register_uri_scheme(
      context, scheme.c_str(),
      [](WebKitURISchemeRequest* request, gpointer self) { static_cast<AssetScheme*>(self)->OnRequest(request); },
      this, nullptr);
  // Marks the scheme as secure, so WebKit does not treat its content as insecure when it is mixed
  // with https.
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context),
                                                        scheme.c_str());
}

void AssetScheme::OnRequest(WebKitURISchemeRequest* request) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  if (!IsAssetOriginUrl(uri)) return FinishError(request, std::string("unknown host: ") + uri);
  ServeAsset(request);
}

void AssetScheme::ServeAsset(WebKitURISchemeRequest* request) {
  Result<ServedAsset> asset = server_.Serve(webkit_uri_scheme_request_get_path(request));
  if (!asset.ok()) return FinishError(request, asset.message());
  ServedAsset& a = asset.value();
  // Finish consumes the body, while the content type and policy are still read from asset, which
  // lives until the call returns.
  Finish(request, a.status, a.content_type, a.policy, std::move(a.body));
}

}  // namespace tarvona
