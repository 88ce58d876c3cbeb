/*
 * Builds the window with its web context, page bridge and asset scheme, then runs the GTK main
 * loop until the window closes. Run fails at once unless a command router was set. However the
 * window closes, one callback clears the view and the pointers lent to the facilities and the save
 * dialog, and quits a running loop. The app host accepts questions from other threads from just
 * before the ready hooks until the loop has returned.
 */
#include "gtk/gtk_platform.h"

#include "gtk/gl_painting.h"
#include "gtk/locale_setup.h"

namespace tarvona {
namespace {

// A base of /home/u/.local/share gives /home/u/.local/share/tarvona.
std::string UserFolder(const char* base) {
  gchar* path = g_build_filename(base, "tarvona", nullptr);
  std::string result = path;
  g_free(path);
  return result;
}

}  // namespace

GtkPlatform::GtkPlatform(PlatformSeams seams) : seams_(std::move(seams)) {
  if (seams_.on_native_save_dialog) native_dialog_.OnShown(seams_.on_native_save_dialog);
}

GtkPlatform::~GtkPlatform() {
  // The window was built from content_ and context_, so it goes before the references to them.
  window_.reset();
  if (content_) g_object_unref(content_);
  if (context_) g_object_unref(context_);
}

void GtkPlatform::RegisterUpdater() {
  host_ = std::make_unique<GtkAppHost>([this] { Quit(); });
}

void GtkPlatform::Quit() {
  if (window_ && window_->window()) {
    window_->Destroy();  // ends the loop through on_closed
  } else if (running_) {
    gtk_main_quit();
  }
}

Status GtkPlatform::Run(const ShellConfig& config) {
  if (!router_) return Status::Error("komut işleyicisi kaydedilmedi");
  // gtk_disable_setlocale has an effect only before GTK is initialised, so this stays ahead of
  // gtk_init_check.
  UseTurkishMessages();
  if (!gtk_init_check(nullptr, nullptr)) return Status::Error("grafik oturumuna bağlanılamadı");
  ChoosePaintingForDisplay();

  // Persistent storage: the session record and preferences live in the page's storage.
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", UserFolder(g_get_user_data_dir()).c_str(), "base-cache-directory",
      UserFolder(g_get_user_cache_dir()).c_str(), nullptr);
  context_ = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  webkit_web_context_set_sandbox_enabled(context_, TRUE);
  const char* const languages[] = {"tr-TR", nullptr};
  webkit_web_context_set_preferred_languages(context_, languages);
  bridge_ = std::make_unique<BridgeChannel>(*router_);
  bridge_->Prepare(context_, config.bridge_key, config.page_script);

  server_ = std::make_unique<AssetServer>(*config.assets, config.document_policy);
  scheme_ = std::make_unique<AssetScheme>(*server_);
  scheme_->Register(context_);

  content_ = webkit_user_content_manager_new();

  window_ = std::make_unique<MainWindow>(config, context_, content_, [this] {
    view_ = nullptr;
    facilities_.Attach(nullptr, nullptr);
    native_dialog_.Attach(nullptr);
    if (running_) gtk_main_quit();
  });
  view_ = window_->view();
  bridge_->Attach(view_);
  facilities_.Attach(window_->window(), view_);
  native_dialog_.Attach(window_->window());
  if (seams_.on_view) seams_.on_view(content_, view_);

  // Appended rather than "literal" + string: GCC 12 reads the latter as an overlapping copy (-Wrestrict).
  std::string url(kAssetOrigin);
  // An entry of index.html gives the origin plus /index.html; start_path is appended as it is and
  // must bring its own slash.
  if (seams_.start_path.empty()) {
    url.append("/").append(config.window.entry);
  } else {
    url.append(seams_.start_path);
  }
  window_->Load(url);
  window_->Show();

  if (host_) host_->SetLoopOpen(true);  // posted work waits in the queue until gtk_main runs it
  // The host is already open here, so a question from a thread that a hook starts is queued, not
  // refused.
  for (auto& hook : ready_hooks_) hook();
  running_ = true;
  gtk_main();
  running_ = false;
  if (host_) host_->SetLoopOpen(false);
  return Status::Ok();
}

}  // namespace tarvona
