// The native save dialog: GTK's own file chooser, shown without blocking the
// window. (GtkFileChooserNative is not used: outside a sandbox it shows this
// same dialog but reports Escape and a failed portal alike, as a closed window.)
#ifndef TARVONA_SHELL_GTK_SAVE_DIALOG_H_
#define TARVONA_SHELL_GTK_SAVE_DIALOG_H_

#include <gtk/gtk.h>

#include "core/commands.h"

namespace tarvona {

// How a dialog's response code reads as a save answer (path still unset).
SaveAnswer AnswerOfResponse(gint response);

class GtkSaveDialog : public SaveDialog {
 public:
  void Attach(GtkWindow* parent) { parent_ = parent; }
  // Test builds: told about each chooser once it is shown.
  void OnShown(std::function<void(GtkFileChooser*)> hook) { on_shown_ = std::move(hook); }
  void Ask(const std::string& suggested_name, const std::string& folder,
           std::function<void(SaveAnswer)> done) override;

 private:
  GtkWindow* parent_ = nullptr;
  std::function<void(GtkFileChooser*)> on_shown_;
};

}  // namespace tarvona

#endif  // TARVONA_SHELL_GTK_SAVE_DIALOG_H_
