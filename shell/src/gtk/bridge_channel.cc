#include "gtk/bridge_channel.h"

#include "core/shell_config.h"

namespace tarvona {

void BridgeChannel::Install(WebKitUserContentManager* manager, const std::string& page_script,
                            WebKitWebView** view) {
  view_ = view;
  std::string pattern = std::string(kAssetOrigin) + "/*";
  const char* allow[] = {pattern.c_str(), nullptr};
  WebKitUserScript* script = webkit_user_script_new(page_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);

  std::string name(kBridgeHandler);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, name.c_str(), nullptr);
  std::string signal = "script-message-with-reply-received::" + name;
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(OnMessage), this);
}

gboolean BridgeChannel::OnMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                  gpointer data) {
  auto* self = static_cast<BridgeChannel*>(data);
  WebKitWebView* view = self->view_ ? *self->view_ : nullptr;
  const char* page = view ? webkit_web_view_get_uri(view) : nullptr;
  bool from_asset_origin = page && IsAssetOriginUrl(page);

  JSCContext* context = jsc_value_get_context(value);
  g_object_ref(context);
  webkit_script_message_reply_ref(reply);
  auto answer = [context, reply](CommandResult result) {
    if (result.ok) {
      nlohmann::json wire{{"ok", true}, {"value", result.value}};
      JSCValue* text = jsc_value_new_string(context, wire.dump().c_str());
      webkit_script_message_reply_return_value(reply, text);
      g_object_unref(text);
    } else {
      webkit_script_message_reply_return_error_message(reply, result.error.c_str());
    }
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  };

  std::optional<BridgeCall> call;
  if (jsc_value_is_string(value)) {
    char* text = jsc_value_to_string(value);
    call = CommandRouter::ParseEnvelope(text, from_asset_origin);
    g_free(text);
  }
  if (!call) {
    answer(CommandResult::Fail("Komut reddedildi: geçersiz köprü iletisi."));
  } else {
    self->router_.Handle(std::move(*call), answer);
  }
  return TRUE;
}

}  // namespace tarvona
