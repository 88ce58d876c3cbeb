// Opener, clipboard and printer on GTK/GIO/WebKitGTK.
#ifndef TARVONA_SHELL_GTK_GTK_FACILITIES_H_
#define TARVONA_SHELL_GTK_GTK_FACILITIES_H_

#include <webkit2/webkit2.h>

#include "core/commands.h"

namespace tarvona {

// Hands an address to the system's default handler; `done` may be empty.
void OpenWithSystem(const std::string& url, Reply done);

class GtkFacilities : public Facilities {
 public:
  // The window the facilities act on; (nullptr, nullptr) once it is gone.
  void Attach(GtkWindow* window, WebKitWebView* view) {
    window_ = window;
    view_ = view;
  }

  void CopyText(const std::string& text, Reply done) override;
  void OpenExternal(const std::string& url, Reply done) override { OpenWithSystem(url, std::move(done)); }
  void PrintPage(Reply done) override;

 private:
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
};

}  // namespace tarvona

#endif  // TARVONA_SHELL_GTK_GTK_FACILITIES_H_
