/*
 * Swaps or watches parts of the platform as environment variables direct, and reports on standard
 * output. MakeTestSeams fills in the seams; the scripted dialog, the hook on the native dialog and
 * messages from the page then meet in Probe, which prints one "PROBE" line for each report.
 */
#include "gtk/test_seams.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace tarvona {
namespace {

void Probe(const std::string& json_text) {
  std::printf("PROBE %s\n", json_text.c_str());
  // Standard output into a pipe is block buffered, so without the flush a waiting reader would not
  // see the line in time.
  std::fflush(stdout);
}

class ScriptedSaveDialog : public SaveDialog {
 public:
  void Ask(const std::string& suggested_name, const std::string& folder,
           std::function<void(SaveAnswer)> done) override {
    Probe(nlohmann::json{{"probe", "save-dialog"}, {"name", suggested_name}, {"folder", folder}}.dump());
    const char* env = std::getenv("TARVONA_TEST_SAVE_ANSWER");
    // An unset variable counts as "cancel".
    std::string scripted = env ? env : "cancel";
    SaveAnswer answer;
    if (scripted == "cancel") {
      answer.kind = SaveAnswer::kCancelled;
    } else if (scripted == "fail") {
      answer.kind = SaveAnswer::kFailed;
      answer.description = "Kaydetme penceresi beklenmedik bir yanıt verdi (-4).";
    } else if (scripted.rfind("uri:", 0) == 0) {
      // The answer has the shape a non-local choice has in the native dialog: accepted, no path,
      // and the text after the four characters of "uri:" as description.
      answer.kind = SaveAnswer::kAccepted;
      answer.description = scripted.substr(4);
    } else {
      answer.kind = SaveAnswer::kAccepted;
      answer.path = scripted;
    }
    // Answer later, as a real dialog would.
    auto* pending = new std::pair<std::function<void(SaveAnswer)>, SaveAnswer>(std::move(done), answer);
    // The callback runs from the main loop, after Ask has returned. The heap pair keeps callback
    // and answer alive until then, and the unique_ptr frees it.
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
  // Static because the seams keep only a pointer to it, which must stay valid after this function
  // returns.
  static ScriptedSaveDialog dialog;
  PlatformSeams seams;
  const char* answer = std::getenv("TARVONA_TEST_SAVE_ANSWER");
  if (!answer || std::string(answer) != "native") seams.save_dialog = &dialog;
  if (const char* start = std::getenv("TARVONA_TEST_START")) seams.start_path = start;
  // The chooser settles on its folder after it is shown; report the first one it names.
  seams.on_native_save_dialog = [](GtkFileChooser* chooser) {
    auto report = +[](GtkFileChooser* chooser, gpointer) {
      gchar* folder = gtk_file_chooser_get_current_folder(chooser);
      // The report is tried once directly and again at each folder change. While the folder is
      // still null nothing is marked, so a later signal can report; once marked, the chooser stays
      // silent. g_free accepts null.
      if (!folder || g_object_get_data(G_OBJECT(chooser), "tarvona-reported")) return g_free(folder);
      g_object_set_data(G_OBJECT(chooser), "tarvona-reported", GINT_TO_POINTER(1));
      gchar* name = gtk_file_chooser_get_current_name(chooser);
      Probe(nlohmann::json{{"probe", "native-save-dialog"}, {"folder", folder}, {"name", name ? name : ""}}.dump());
      g_free(folder);
      g_free(name);
    };
    g_signal_connect(chooser, "current-folder-changed", G_CALLBACK(report), nullptr);
    report(chooser, nullptr);
  };
  seams.on_view = [](WebKitUserContentManager* content, WebKitWebView*) {
    // The name registered here must equal the detail after "::" in the signal name below, or
    // OnProbe would not be called.
    webkit_user_content_manager_register_script_message_handler(content, "tarvonaProbe");
    g_signal_connect(content, "script-message-received::tarvonaProbe", G_CALLBACK(OnProbe), nullptr);
  };
  return seams;
}

}  // namespace tarvona
