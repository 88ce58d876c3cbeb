#include "gtk/asset_scheme.h"

#include <cstring>
#include <memory>

#include "core/shell_config.h"
#include "core/text.h"

namespace tarvona {
namespace {

void Finish(WebKitURISchemeRequest* request, int status, std::string_view content_type,
            const std::optional<std::string>& policy, std::string body) {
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
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void FinishError(WebKitURISchemeRequest* request, const std::string& message) {
  GError* error = g_error_new_literal(g_quark_from_static_string("tarvona-asset"), 404, message.c_str());
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void FinishCommand(WebKitURISchemeRequest* request, const CommandResult& result) {
  nlohmann::json answer = result.ok ? nlohmann::json{{"ok", true}, {"value", result.value}}
                                    : nlohmann::json{{"ok", false}, {"error", result.error}};
  Finish(request, 200, "application/json", std::nullopt, answer.dump());
}

std::optional<std::string> Header(SoupMessageHeaders* headers, const char* name) {
  const char* value = headers ? soup_message_headers_get_one(headers, name) : nullptr;
  return value ? std::optional<std::string>(value) : std::nullopt;
}

bool FromAssetOrigin(WebKitURISchemeRequest* request, SoupMessageHeaders* headers) {
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  const char* page = view ? webkit_web_view_get_uri(view) : nullptr;
  std::optional<std::string> origin = Header(headers, "Origin");
  return page && IsAssetOriginUrl(page) && (!origin || *origin == kAssetOrigin);
}

struct PendingCall {
  WebKitURISchemeRequest* request;
  CommandRouter* router;
  BridgeCall call;
  GOutputStream* sink;
};

// Runs the call; the request stays open until the command has finished.
void Dispatch(PendingCall* p) {
  p->router->Handle(std::move(p->call), [request = p->request](CommandResult result) {
    FinishCommand(request, result);
    g_object_unref(request);
  });
  delete p;
}

}  // namespace

void AssetScheme::Register(WebKitWebContext* context) {
  std::string scheme(kAssetScheme);
  webkit_web_context_register_uri_scheme(
      context, scheme.c_str(),
      [](WebKitURISchemeRequest* request, gpointer self) { static_cast<AssetScheme*>(self)->OnRequest(request); },
      this, nullptr);
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context),
                                                        scheme.c_str());
}

void AssetScheme::OnRequest(WebKitURISchemeRequest* request) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  if (!IsAssetOriginUrl(uri)) return FinishError(request, std::string("unknown host: ") + uri);
  std::string_view path = webkit_uri_scheme_request_get_path(request);
  if (path.substr(0, kBridgePathPrefix.size()) == kBridgePathPrefix) return HandleBridgeCall(request);
  ServeAsset(request);
}

void AssetScheme::ServeAsset(WebKitURISchemeRequest* request) {
  Result<ServedAsset> asset = server_.Serve(webkit_uri_scheme_request_get_path(request));
  if (!asset.ok()) return FinishError(request, asset.message());
  ServedAsset& a = asset.value();
  Finish(request, a.status, a.content_type, a.policy, std::move(a.body));
}

void AssetScheme::HandleBridgeCall(WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  if (!method || std::strcmp(method, "POST") != 0) {
    return FinishCommand(request, CommandResult::Fail("Komut reddedildi: köprü yalnızca POST kabul eder."));
  }
  std::string_view path = webkit_uri_scheme_request_get_path(request);
  auto* pending = new PendingCall{request, &router_, {}, nullptr};
  g_object_ref(request);
  pending->call.from_asset_origin = FromAssetOrigin(request, headers);
  pending->call.key = Header(headers, std::string(kBridgeKeyHeader).c_str());
  pending->call.file_name = Header(headers, std::string(kFileNameHeader).c_str());
  pending->call.command = PercentDecode(path.substr(kBridgePathPrefix.size()));
  pending->call.raw_body = true;

  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  if (!body) return Dispatch(pending);
  pending->sink = g_memory_output_stream_new_resizable();
  g_output_stream_splice_async(
      pending->sink, body,
      static_cast<GOutputStreamSpliceFlags>(G_OUTPUT_STREAM_SPLICE_CLOSE_SOURCE | G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET),
      G_PRIORITY_DEFAULT, nullptr,
      [](GObject* sink, GAsyncResult* result, gpointer data) {
        auto* p = static_cast<PendingCall*>(data);
        GError* error = nullptr;
        g_output_stream_splice_finish(G_OUTPUT_STREAM(sink), result, &error);
        if (error) {
          FinishCommand(p->request, CommandResult::Fail(std::string("Komut gövdesi okunamadı: ") + error->message));
          g_error_free(error);
          g_object_unref(p->request);
          g_object_unref(sink);
          delete p;
          return;
        }
        auto* memory = G_MEMORY_OUTPUT_STREAM(sink);
        auto* data_ptr = static_cast<const uint8_t*>(g_memory_output_stream_get_data(memory));
        p->call.body.assign(data_ptr, data_ptr + g_memory_output_stream_get_data_size(memory));
        g_object_unref(sink);
        Dispatch(p);
      },
      pending);
  g_object_unref(body);
}

}  // namespace tarvona
