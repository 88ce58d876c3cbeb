// The native save dialog (GtkFileChooserNative: the portal when the shell runs
// sandboxed, the GTK dialog otherwise).
#ifndef TARVONA_SHELL_GTK_SAVE_DIALOG_H_
#define TARVONA_SHELL_GTK_SAVE_DIALOG_H_

#include <gtk/gtk.h>

#include "core/commands.h"

namespace tarvona {

class GtkSaveDialog : public SaveDialog {
 public:
  void Attach(GtkWindow* parent) { parent_ = parent; }
  void Ask(const std::string& suggested_name, const std::string& folder,
           std::function<void(SaveAnswer)> done) override;

 private:
  GtkWindow* parent_ = nullptr;
};

}  // namespace tarvona

#endif  // TARVONA_SHELL_GTK_SAVE_DIALOG_H_
