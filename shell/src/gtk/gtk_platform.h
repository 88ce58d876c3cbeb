// ShellPlatform on GTK 3 and WebKitGTK 4.1.
#ifndef TARVONA_SHELL_GTK_GTK_PLATFORM_H_
#define TARVONA_SHELL_GTK_GTK_PLATFORM_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <webkit2/webkit2.h>

#include "core/asset_server.h"
#include "core/startup.h"
#include "gtk/asset_scheme.h"
#include "gtk/bridge_channel.h"
#include "gtk/gtk_app_host.h"
#include "gtk/gtk_env.h"
#include "gtk/gtk_facilities.h"
#include "gtk/main_window.h"
#include "gtk/save_dialog.h"

namespace tarvona {

// Build-time test seams; the release binary passes none.
struct PlatformSeams {
  SaveDialog* save_dialog = nullptr;  // stands in for the native dialog
  std::string start_path;             // loaded instead of the entry document
  std::function<void(WebKitUserContentManager*, WebKitWebView*)> on_view;  // extra page channels
  std::function<void(GtkFileChooser*)> on_native_save_dialog;             // the real chooser, once shown
};

class GtkPlatform : public ShellPlatform {
 public:
  explicit GtkPlatform(PlatformSeams seams = {});
  ~GtkPlatform() override;

  Env& env() override { return env_; }
  // GIO's opener, GTK's dialogs and clipboard are ready once GTK is; nothing
  // to install for them here. The updater's view of the app is the AppHost.
  void RegisterOpener() override {}
  void RegisterDialogs() override {}
  void RegisterClipboard() override {}
  void RegisterUpdater() override;
  Facilities& facilities() override { return facilities_; }
  SaveDialog& save_dialog() override { return seams_.save_dialog ? *seams_.save_dialog : native_dialog_; }
  void OnReady(std::function<void()> hook) override { ready_hooks_.push_back(std::move(hook)); }
  void SetCommandRouter(CommandRouter& router) override { router_ = &router; }
  Status Run(const ShellConfig& config) override;

  // Null until RegisterUpdater ran.
  GtkAppHost* app_host() { return host_.get(); }
  // Main thread: closes the window without asking the page and ends the loop.
  void Quit();

 private:
  PlatformSeams seams_;
  GtkEnv env_;
  GtkFacilities facilities_;
  GtkSaveDialog native_dialog_;
  std::unique_ptr<GtkAppHost> host_;
  std::vector<std::function<void()>> ready_hooks_;
  CommandRouter* router_ = nullptr;
  std::unique_ptr<AssetServer> server_;
  std::unique_ptr<AssetScheme> scheme_;
  std::unique_ptr<BridgeChannel> bridge_;
  std::unique_ptr<MainWindow> window_;
  WebKitWebView* view_ = nullptr;
  WebKitWebContext* context_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  bool running_ = false;
};

}  // namespace tarvona

#endif  // TARVONA_SHELL_GTK_GTK_PLATFORM_H_
