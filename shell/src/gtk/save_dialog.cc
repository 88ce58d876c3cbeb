#include "gtk/save_dialog.h"

#include <iostream>
#include <memory>

namespace tarvona {
namespace {

using Done = std::function<void(SaveAnswer)>;

SaveAnswer AnswerOf(GtkFileChooserNative* chooser, gint response) {
  SaveAnswer answer;
  if (response == GTK_RESPONSE_CANCEL) {
    answer.kind = SaveAnswer::kCancelled;
  } else if (response == GTK_RESPONSE_ACCEPT) {
    answer.kind = SaveAnswer::kAccepted;
    GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(chooser));
    if (char* path = file ? g_file_get_path(file) : nullptr) {
      answer.path = path;
      g_free(path);
    } else if (file) {
      char* uri = g_file_get_uri(file);
      answer.description = uri;
      g_free(uri);
    }
    if (file) g_object_unref(file);
  } else {
    // A portal that failed answers like a closed window; never pass that off as the user's cancel.
    answer.kind = SaveAnswer::kFailed;
    answer.description = "Kaydetme penceresi beklenmedik bir yanıt verdi (" + std::to_string(response) + ").";
    std::cerr << "tarvona: save dialog answered " << response << std::endl;
  }
  return answer;
}

}  // namespace

void GtkSaveDialog::Ask(const std::string& suggested_name, const std::string& folder, Done done) {
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(nullptr, parent_, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  GtkFileChooser* fc = GTK_FILE_CHOOSER(chooser);
  gtk_file_chooser_set_do_overwrite_confirmation(fc, TRUE);
  if (!folder.empty()) gtk_file_chooser_set_current_folder(fc, folder.c_str());
  gtk_file_chooser_set_current_name(fc, suggested_name.c_str());
  g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer data) {
                     std::unique_ptr<Done> reply(static_cast<Done*>(data));
                     SaveAnswer answer = AnswerOf(GTK_FILE_CHOOSER_NATIVE(dialog), response);
                     g_object_unref(dialog);
                     (*reply)(std::move(answer));
                   }),
                   new Done(std::move(done)));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

}  // namespace tarvona
