// The web-process side of the bridge. It gives a channel to the shell only to
// the main frame while it shows the asset origin; no other frame or document
// gets one, and the key never enters the page.
#include <webkit2/webkit-web-extension.h>

#include <cstring>
#include <string>

#include "gtk/bridge_wire.h"

namespace {

// Filled once by the initialize function, before its signal is connected, and only read afterwards
// by Send and OnWindowObjectCleared.
WebKitWebExtension* g_extension = nullptr;
std::string g_key;
std::string g_script;

// The final slash is part of the check, so a longer host name that merely starts with localhost
// does not match.
constexpr char kOrigin[] = "tarvona://localhost/";

bool IsAssetDocument(const char* uri) { return uri && std::strncmp(uri, kOrigin, sizeof kOrigin - 1) == 0; }

void Answer(JSCValue* done, const char* text) {
  // Calls the page script's callback with the JSON text. The returned value is owned by the caller
  // even though its content is ignored.
  JSCValue* result = jsc_value_function_call(done, G_TYPE_STRING, text, G_TYPE_NONE);
  if (result) g_object_unref(result);
}

// Finishes one Send. A failed transfer or a reply of the wrong type still calls done, with a fixed
// error, so the page is not left waiting.
void OnReply(GObject* page, GAsyncResult* result, gpointer data) {
  auto* done = static_cast<JSCValue*>(data);
  GError* error = nullptr;
  WebKitUserMessage* reply = webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(page), result, &error);
  GVariant* params = reply ? webkit_user_message_get_parameters(reply) : nullptr;
  if (params && g_variant_is_of_type(params, G_VARIANT_TYPE(tarvona::wire::kReplyType))) {
    const char* text = nullptr;
    g_variant_get(params, "(&s)", &text);
    // text points into the reply, so it must be used before the reply is released.
    Answer(done, text);
  } else {
    Answer(done, "{\"ok\":false,\"error\":\"Kabuk komutu gönderilemedi.\"}");
  }
  if (error) g_error_free(error);
  if (reply) g_object_unref(reply);
  // Gives back the reference Send took on done for the time the message was under way.
  g_object_unref(done);
}

// send(command, json, bytes, name, done), from the page script's closure.
void Send(JSCValue* command, JSCValue* json, JSCValue* bytes, JSCValue* name, JSCValue* done, gpointer page_id) {
  // The page is looked up by id on every call instead of keeping a pointer; if it is gone, uri
  // stays null and the call is refused below.
  WebKitWebPage* page = webkit_web_extension_get_page(g_extension, GPOINTER_TO_UINT(page_id));
  const char* uri = page ? webkit_web_page_get_uri(page) : nullptr;
  // Without a callable done there is no way to report anything, so the call is dropped.
  if (!jsc_value_is_function(done)) return;
  // Checked again at call time, because the page may have moved to another address since the
  // channel was installed.
  if (!IsAssetDocument(uri)) return Answer(done, "{\"ok\":false,\"error\":\"Komut reddedildi: izin verilmeyen kaynak.\"}");

  bool raw = jsc_value_is_typed_array(bytes);
  gsize length = 0;
  const void* data = raw ? jsc_value_typed_array_get_data(bytes, &length) : nullptr;
  char* command_text = jsc_value_to_string(command);
  char* json_text = jsc_value_is_string(json) ? jsc_value_to_string(json) : g_strdup("");
  char* name_text = jsc_value_is_string(name) ? jsc_value_to_string(name) : nullptr;
  // Copies the bytes, so the message does not depend on the script's array. Without data an empty
  // array is sent, which keeps the message type the same.
  GVariant* body = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, data ? data : "", data ? length : 0, 1);
  // Adds the key here, outside the page's reach. The layout must match the unpacking in
  // BridgeChannel::OnMessage; a null name becomes an empty maybe. The strings are copied, so they
  // can be freed right after.
  GVariant* params = g_variant_new("(sssbsms@ay)", g_key.c_str(), uri, command_text, raw, json_text, name_text, body);
  g_free(command_text);
  g_free(json_text);
  g_free(name_text);
  webkit_web_page_send_message_to_view(page, webkit_user_message_new(tarvona::wire::kCallName, params), nullptr,
                                       OnReply, g_object_ref(done));
}

void OnWindowObjectCleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
  // The signal fires for each frame whenever its window object is reset, so every new document is
  // judged afresh, and subframes are left without a channel.
  if (!webkit_frame_is_main_frame(frame) || !IsAssetDocument(webkit_frame_get_uri(frame))) return;
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
  JSCValue* send = jsc_value_new_function(context, "send", G_CALLBACK(Send),
                                          GUINT_TO_POINTER(webkit_web_page_get_id(page)), nullptr, G_TYPE_NONE, 5,
                                          JSC_TYPE_VALUE, JSC_TYPE_VALUE, JSC_TYPE_VALUE, JSC_TYPE_VALUE,
                                          JSC_TYPE_VALUE);
  // The script must evaluate to a function; that function receives send as its argument, so send
  // is not set as a global here.
  JSCValue* install = jsc_context_evaluate(context, g_script.c_str(), static_cast<gssize>(g_script.size()));
  JSCValue* result =
      install && jsc_value_is_function(install) ? jsc_value_function_call(install, JSC_TYPE_VALUE, send, G_TYPE_NONE)
                                                : nullptr;
  if (JSCException* e = jsc_context_get_exception(context)) {
    g_printerr("tarvona: bridge not installed: %s\n", jsc_exception_get_message(e));
    // Clears the exception after logging it, so it does not stay pending in the page's context.
    jsc_context_clear_exception(context);
  }
  if (result) g_object_unref(result);
  if (install) g_object_unref(install);
  g_object_unref(send);
  g_object_unref(context);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                               const GVariant* data) {
  auto* setup = const_cast<GVariant*>(data);
  // Without a valid setup the signal is never connected, so pages load but get no bridge.
  if (!setup || !g_variant_is_of_type(setup, G_VARIANT_TYPE(tarvona::wire::kSetupType))) {
    g_printerr("tarvona: bridge extension started without its setup\n");
    return;
  }
  const char *key = nullptr, *script = nullptr;
  g_variant_get(setup, "(&s&s)", &key, &script);
  g_extension = extension;
  // key and script are borrowed from the setup data, so they are copied into the globals.
  g_key = key;
  g_script = script;
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(OnWindowObjectCleared),
                   nullptr);
}
