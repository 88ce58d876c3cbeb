#include "gtk/test_seams.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace tarvona {
namespace {

void Probe(const std::string& json_text) {
  std::printf("PROBE %s\n", json_text.c_str());
  std::fflush(stdout);
}

class ScriptedSaveDialog : public SaveDialog {
 public:
  void Ask(const std::string& suggested_name, const std::string& folder,
           std::function<void(SaveAnswer)> done) override {
    Probe(nlohmann::json{{"probe", "save-dialog"}, {"name", suggested_name}, {"folder", folder}}.dump());
    const char* env = std::getenv("TARVONA_TEST_SAVE_ANSWER");
    std::string scripted = env ? env : "cancel";
    SaveAnswer answer;
    if (scripted == "cancel") {
      answer.kind = SaveAnswer::kCancelled;
    } else if (scripted == "fail") {
      answer.kind = SaveAnswer::kFailed;
      answer.description = "Kaydetme penceresi beklenmedik bir yanıt verdi (-4).";
    } else if (scripted.rfind("uri:", 0) == 0) {
      answer.kind = SaveAnswer::kAccepted;
      answer.description = scripted.substr(4);
    } else {
      answer.kind = SaveAnswer::kAccepted;
      answer.path = scripted;
    }
    // Answer later, as a real dialog would.
    auto* pending = new std::pair<std::function<void(SaveAnswer)>, SaveAnswer>(std::move(done), answer);
    g_idle_add_once(
        [](gpointer data) {
          std::unique_ptr<std::pair<std::function<void(SaveAnswer)>, SaveAnswer>> p(
              static_cast<std::pair<std::function<void(SaveAnswer)>, SaveAnswer>*>(data));
          p->first(p->second);
        },
        pending);
  }
};

void OnProbe(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  char* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
  Probe(text);
  g_free(text);
}

}  // namespace

PlatformSeams MakeTestSeams() {
  static ScriptedSaveDialog dialog;
  PlatformSeams seams;
  const char* answer = std::getenv("TARVONA_TEST_SAVE_ANSWER");
  if (!answer || std::string(answer) != "native") seams.save_dialog = &dialog;
  if (const char* start = std::getenv("TARVONA_TEST_START")) seams.start_path = start;
  seams.on_view = [](WebKitUserContentManager* content, WebKitWebView*) {
    webkit_user_content_manager_register_script_message_handler(content, "tarvonaProbe");
    g_signal_connect(content, "script-message-received::tarvonaProbe", G_CALLBACK(OnProbe), nullptr);
  };
  return seams;
}

}  // namespace tarvona
