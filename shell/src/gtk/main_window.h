// The window `main`: a GTK window holding the web view, kept on the asset
// origin, closing only when the page (or the user) allows it.
#ifndef TARVONA_SHELL_GTK_MAIN_WINDOW_H_
#define TARVONA_SHELL_GTK_MAIN_WINDOW_H_

#include <functional>
#include <string>
#include <vector>

#include <webkit2/webkit2.h>

#include "core/crash_guard.h"
#include "core/shell_config.h"

namespace tarvona {

class MainWindow {
 public:
  // `on_closed` runs once the window is gone.
  MainWindow(const ShellConfig& config, WebKitWebContext* context, WebKitUserContentManager* content,
             std::function<void()> on_closed);

  void Load(const std::string& url) { webkit_web_view_load_uri(view_, url.c_str()); }
  void Show() { gtk_widget_show_all(GTK_WIDGET(window_)); }
  // Destroys the window without asking the page (restart after an update).
  void Destroy();

  GtkWindow* window() const { return window_; }
  WebKitWebView* view() const { return view_; }

 private:
  static gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer self);
  static void OnViewClose(WebKitWebView*, gpointer self);
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer);
  static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction*, gpointer);
  static gboolean OnScriptDialog(WebKitWebView*, WebKitScriptDialog*, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError*, gpointer);
  static void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer guard);
  static void OnDestroy(GtkWidget*, gpointer self);

  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::function<void()> on_closed_;
  CrashGuard crash_guard_;
  std::vector<std::string> frame_origins_;
};

}  // namespace tarvona

#endif  // TARVONA_SHELL_GTK_MAIN_WINDOW_H_
