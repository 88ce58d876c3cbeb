/*
 * Receives bridge messages from the web process, turns them into BridgeCall records for the
 * command router and sends the results back as JSON. Prepare gives the extension its folder, key
 * and page script, and Attach starts listening on a view. OnMessage checks the message shape
 * before unpacking it and adds its own view of the origin. Replies may come later than the handler
 * returns, so each message is kept alive until its answer is sent.
 */
#include "gtk/bridge_channel.h"

#include <iostream>

#include "core/shell_config.h"
#include "gtk/bridge_wire.h"

namespace tarvona {
namespace {

void SendReply(WebKitUserMessage* message, const CommandResult& result) {
  nlohmann::json wire = result.ok ? nlohmann::json{{"ok", true}, {"value", result.value}}
                                  : nlohmann::json{{"ok", false}, {"error", result.error}};
  // The replace handler turns invalid UTF-8 into U+FFFD; the strict default would throw, and a
  // GVariant string must be valid UTF-8.
  std::string text = wire.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  webkit_user_message_send_reply(message,
                                 webkit_user_message_new(wire::kReplyName, g_variant_new("(s)", text.c_str())));
}

}  // namespace

std::string BridgeExtensionFolder() {
  gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
  std::string beside;
  if (exe) {
    gchar* dir = g_path_get_dirname(exe);
    gchar* folder = g_build_filename(dir, "web-extensions", nullptr);
    gchar* file = g_build_filename(folder, wire::kExtensionFile, nullptr);
    // Falls back to the compiled-in folder unless the extension file itself is there; an existing
    // but empty folder is not enough.
    if (g_file_test(file, G_FILE_TEST_IS_REGULAR)) beside = folder;
    g_free(file);
    g_free(folder);
    g_free(dir);
    g_free(exe);
  }
  return beside.empty() ? std::string(TARVONA_WEB_EXTENSION_DIR) : beside;
}

void BridgeChannel::Prepare(WebKitWebContext* context, const std::string& key, const std::string& page_script) {
  std::string folder = BridgeExtensionFolder();
  webkit_web_context_set_web_extensions_directory(context, folder.c_str());
  // kSetupType serves as the format string here, so it must describe two strings, key first, in
  // the order the extension unpacks them.
  webkit_web_context_set_web_extensions_initialization_user_data(
      context, g_variant_new(wire::kSetupType, key.c_str(), page_script.c_str()));
}

void BridgeChannel::Attach(WebKitWebView* view) {
  // The handler gets this as bare data, so the channel must outlive the view's signals.
  g_signal_connect(view, "user-message-received", G_CALLBACK(OnMessage), this);
}

gboolean BridgeChannel::OnMessage(WebKitWebView* view, WebKitUserMessage* message, gpointer data) {
  // FALSE leaves messages with other names to other handlers; TRUE below marks the message as
  // handled.
  if (g_strcmp0(webkit_user_message_get_name(message), wire::kCallName) != 0) return FALSE;
  auto* self = static_cast<BridgeChannel*>(data);
  GVariant* params = webkit_user_message_get_parameters(message);
  if (!params || !g_variant_is_of_type(params, G_VARIANT_TYPE(wire::kCallType))) {
    SendReply(message, CommandResult::Fail("Komut reddedildi: geçersiz köprü iletisi."));
    return TRUE;
  }
  const char *key, *frame, *command, *json, *name;
  gboolean raw;
  GVariant* bytes;
  // The & strings point into params and last only as long as the message, name is null when the
  // maybe is empty, and @ay returns a reference that must be released.
  g_variant_get(params, "(&s&s&sb&sm&s@ay)", &key, &frame, &command, &raw, &json, &name, &bytes);

  BridgeCall call;
  call.key = key;
  const char* page = webkit_web_view_get_uri(view);
  // Both the address the shell sees in the view and the one the extension reported must be of the
  // asset origin.
  call.from_asset_origin = page && IsAssetOriginUrl(page) && IsAssetOriginUrl(frame);
  call.command = command;
  call.raw_body = raw;
  if (name) call.file_name = name;
  if (raw) {
    gsize size = 0;
    auto* at = static_cast<const uint8_t*>(g_variant_get_fixed_array(bytes, &size, 1));
    call.body = {at, size};
    // body points into the GVariant without copying, so body_owner takes over its reference and
    // releases it with the last holder.
    call.body_owner = std::shared_ptr<const void>(bytes, [](const void* v) { g_variant_unref((GVariant*)v); });
  } else {
    call.payload_text = json;
    g_variant_unref(bytes);
  }

  // The extra reference lets the router answer after this handler returns; the callback gives it
  // back, so it must run exactly once.
  g_object_ref(message);
  self->router_.Handle(std::move(call), [message](CommandResult result) {
    SendReply(message, result);
    g_object_unref(message);
  });
  return TRUE;
}

}  // namespace tarvona
