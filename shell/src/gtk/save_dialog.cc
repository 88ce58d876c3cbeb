/*
 * Shows a GTK file chooser for each request and turns what the user does with it into a
 * SaveAnswer, without blocking the caller. Ask puts the callback on the heap for the response
 * handler. When the user answers, the handler maps the response code, reads the chosen file only
 * for an accepted answer, destroys the dialog and then calls back.
 */
#include "gtk/save_dialog.h"

#include <iostream>
#include <memory>

namespace tarvona {
namespace {

using Done = std::function<void(SaveAnswer)>;

void ReadChoice(GtkFileChooser* chooser, SaveAnswer& answer) {
  GFile* file = gtk_file_chooser_get_file(chooser);
  if (!file) return;
  if (char* path = g_file_get_path(file)) {
    answer.path = path;
    g_free(path);
  } else {
    char* uri = g_file_get_uri(file);
    answer.description = uri;
    g_free(uri);
  }
  g_object_unref(file);
}

}  // namespace

SaveAnswer AnswerOfResponse(gint response) {
  SaveAnswer answer;
  switch (response) {
    case GTK_RESPONSE_ACCEPT:
      answer.kind = SaveAnswer::kAccepted;
      break;
    case GTK_RESPONSE_CANCEL:
    case GTK_RESPONSE_DELETE_EVENT:  // Escape or the window's close button: the user's cancel
      answer.kind = SaveAnswer::kCancelled;
      break;
    default:
      answer.kind = SaveAnswer::kFailed;
      answer.description = "Kaydetme penceresi beklenmedik bir yanıt verdi (" + std::to_string(response) + ").";
      std::cerr << "tarvona: save dialog answered " << response << std::endl;
  }
  return answer;
}

void GtkSaveDialog::Ask(const std::string& suggested_name, const std::string& folder, Done done) {
  GtkWidget* dialog = gtk_file_chooser_dialog_new(nullptr, parent_, GTK_FILE_CHOOSER_ACTION_SAVE, "_Vazgeç",
                                                  GTK_RESPONSE_CANCEL, "_Kaydet", GTK_RESPONSE_ACCEPT, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  // Remote locations can be picked too, which is how ReadChoice comes to its URI branch.
  gtk_file_chooser_set_local_only(chooser, FALSE);
  if (!folder.empty()) {
    // A Downloads folder that does not exist yet would leave the chooser in the home folder.
    g_mkdir_with_parents(folder.c_str(), 0755);
    gtk_file_chooser_set_current_folder(chooser, folder.c_str());
  }
  gtk_file_chooser_set_current_name(chooser, suggested_name.c_str());
  // The unique_ptr takes over the heap copy of the callback, so it is freed after the one
  // response. The choice must be read before gtk_widget_destroy, since the chooser is gone
  // afterwards.
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint response, gpointer data) {
                     std::unique_ptr<Done> reply(static_cast<Done*>(data));
                     SaveAnswer answer = AnswerOfResponse(response);
                     if (answer.kind == SaveAnswer::kAccepted) ReadChoice(GTK_FILE_CHOOSER(d), answer);
                     gtk_widget_destroy(GTK_WIDGET(d));
                     (*reply)(std::move(answer));
                   }),
                   new Done(std::move(done)));
  gtk_widget_show(dialog);
  if (on_shown_) on_shown_(chooser);
}

}  // namespace tarvona
