/*
 * Owns the top-level window and its web view, and decides where the page may go. When the user
 * closes the window, the page is asked first; its consent arrives as the view's "close" signal,
 * which calls Destroy, and the "destroy" handler then clears the pointers and calls on_closed.
 * Navigations and new windows get a verdict: load here, hand to the system, or refuse and log.
 * When the web process ends, the crash guard chooses between a reload and an error page.
 */
#include "gtk/main_window.h"

#include <iostream>

#include "core/crash_guard.h"
#include "core/navigation.h"
#include "gtk/gtk_facilities.h"

namespace tarvona {
namespace {

// A missing request becomes an empty address, which the verdict functions judge like any other.
const char* RequestUri(WebKitURIRequest* request) { return request ? webkit_uri_request_get_uri(request) : ""; }

// Settles the decision at once, so a handler that calls this must return TRUE to stop WebKit from
// deciding again.
void Apply(WebKitPolicyDecision* decision, NavigationVerdict verdict, const char* uri) {
  if (verdict == NavigationVerdict::kAllow) return webkit_policy_decision_use(decision);
  webkit_policy_decision_ignore(decision);
  if (verdict == NavigationVerdict::kOpenOutside) {
    OpenWithSystem(uri, nullptr);
  } else {
    std::cerr << "tarvona: refused navigation to " << uri << std::endl;
  }
}

}  // namespace

// The signal handlers keep the raw `this`, so the object must stay alive and at the same address
// for as long as the widgets can emit.
MainWindow::MainWindow(const ShellConfig& config, WebKitWebContext* context, WebKitUserContentManager* content,
                       std::function<void()> on_closed)
    : on_closed_(std::move(on_closed)), frame_origins_(config.frame_origins) {
  const WindowDefinition& def = config.window;
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window_, std::string(def.title).c_str());
  gtk_window_set_role(window_, std::string(def.label).c_str());
  gtk_window_set_default_size(window_, def.width, def.height);
  GdkGeometry hints{};
  hints.min_width = def.min_width;
  hints.min_height = def.min_height;
  gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_position(window_, GTK_WIN_POS_CENTER);

  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  // The context and the content manager can be set only while the view is being constructed, so
  // they are passed to g_object_new.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                       content, "settings", settings, nullptr));
  g_object_unref(settings);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));

  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDeleteEvent), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(OnDestroy), this);
  g_signal_connect(view_, "close", G_CALLBACK(OnViewClose), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(view_, "create", G_CALLBACK(OnCreate), this);
  g_signal_connect(view_, "script-dialog", G_CALLBACK(OnScriptDialog), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
  // This handler gets the guard instead of the window: the crash history is the only member it
  // needs.
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), &crash_guard_);
}

// Closes without asking the page. The "destroy" handler runs inside this call and clears window_,
// so a second call does nothing.
void MainWindow::Destroy() {
  if (window_) gtk_widget_destroy(GTK_WIDGET(window_));
}

gboolean MainWindow::OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
  // Ask the page first: its beforeunload guard may keep unsaved work. The view
  // emits "close" when the page lets it go.
  webkit_web_view_try_close(static_cast<MainWindow*>(data)->view_);
  // TRUE stops GTK's default handler, which would destroy the window before the page has answered.
  return TRUE;
}

void MainWindow::OnViewClose(WebKitWebView*, gpointer data) { static_cast<MainWindow*>(data)->Destroy(); }

void MainWindow::OnDestroy(GtkWidget*, gpointer data) {
  auto* self = static_cast<MainWindow*>(data);
  // Both pointers are cleared before the callback, so a Destroy called from it finds no window and
  // returns.
  self->window_ = nullptr;
  self->view_ = nullptr;
  if (self->on_closed_) self->on_closed_();
}

// TRUE tells WebKit that the decision is settled here; FALSE leaves it to WebKit's default
// handling.
gboolean MainWindow::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                    gpointer data) {
  auto* self = static_cast<MainWindow*>(data);
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
      auto* action = webkit_navigation_policy_decision_get_navigation_action(
          WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      WebKitURIRequest* request = webkit_navigation_action_get_request(action);
      const char* uri = RequestUri(request);
      const char* method = request ? webkit_uri_request_get_http_method(request) : nullptr;
      bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
      // A new window is judged by its address alone; an ordinary navigation also by its HTTP
      // method, empty if unknown, and the configured frame origins.
      Apply(decision, new_window ? ForNewWindow(uri) : ForNavigation(uri, method ? method : "", self->frame_origins_),
            uri);
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      // Subresources and documents inside frames are left to WebKit; only the top document's
      // response is checked here.
      if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
      const char* uri = RequestUri(webkit_response_policy_decision_get_request(response));
      NavigationVerdict verdict = ForMainDocument(uri);
      // An allowed document is left to the default handler, not accepted outright.
      if (verdict == NavigationVerdict::kAllow) return FALSE;
      Apply(decision, verdict, uri);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// window.open reaches here without a policy decision: there is no second
// window, so the address goes where a new-window request would.
GtkWidget* MainWindow::OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer) {
  const char* uri = RequestUri(webkit_navigation_action_get_request(action));
  NavigationVerdict verdict = ForNewWindow(uri);
  // Even a verdict of kAllow ends in the refusal branch, since there is no second view to load the
  // address in.
  if (verdict == NavigationVerdict::kOpenOutside) {
    OpenWithSystem(uri, nullptr);
  } else {
    std::cerr << "tarvona: refused a new window for " << uri << std::endl;
  }
  // Null tells WebKit that no view was created for the request.
  return nullptr;
}

gboolean MainWindow::OnScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
  // Alerts, confirms and prompts keep WebKit's own dialogs; only the question about leaving the
  // page gets the custom text below.
  if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) return FALSE;
  auto* self = static_cast<MainWindow*>(data);
  GtkWidget* ask = gtk_message_dialog_new(self->window_, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                          GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s",
                                          "Bu sayfadan ayrılmak istiyor musunuz?");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(ask), "%s",
                                           "Yaptığınız değişiklikler kaydedilmemiş olabilir.");
  gtk_window_set_title(GTK_WINDOW(ask), "Tarvona — ayrılmayı onaylayın");
  gtk_dialog_add_buttons(GTK_DIALOG(ask), "_Kal", GTK_RESPONSE_CANCEL, "_Ayrıl", GTK_RESPONSE_ACCEPT, nullptr);
  // Enter keeps the user on the page, the choice that loses no work.
  gtk_dialog_set_default_response(GTK_DIALOG(ask), GTK_RESPONSE_CANCEL);
  // The answer comes after this handler has returned, so the dialog needs its own reference; the
  // response callback releases it.
  webkit_script_dialog_ref(dialog);
  // Waiting for the signal instead of calling gtk_dialog_run avoids a nested main loop inside
  // WebKit's signal handler.
  g_signal_connect(ask, "response", G_CALLBACK(+[](GtkDialog* ask, gint response, gpointer d) {
                     auto* page_dialog = static_cast<WebKitScriptDialog*>(d);
                     // Any response other than the accept button, such as Escape, means staying.
                     webkit_script_dialog_confirm_set_confirmed(page_dialog, response == GTK_RESPONSE_ACCEPT);
                     webkit_script_dialog_close(page_dialog);
                     webkit_script_dialog_unref(page_dialog);
                     gtk_widget_destroy(GTK_WIDGET(ask));
                   }),
                   dialog);
  gtk_widget_show_all(ask);
  return TRUE;
}

gboolean MainWindow::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer) {
  // A stopped foreign navigation must leave the panel as it was, not an error page.
  if (uri && !IsAssetOriginUrl(uri)) return TRUE;
  // A cancelled load is no failure worth logging, for example when another navigation replaces it.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) return FALSE;
  std::cerr << "tarvona: could not load " << (uri ? uri : "") << ": " << (error ? error->message : "") << std::endl;
  return FALSE;
}

void MainWindow::OnWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                        gpointer guard) {
  // Going by the message logged below, two ends within a minute each bring a reload and the third
  // brings the error page.
  if (static_cast<CrashGuard*>(guard)->ShouldReload(CrashGuard::Clock::now())) {
    std::cerr << "tarvona: web process ended (" << static_cast<int>(reason) << "), reloading" << std::endl;
    return webkit_web_view_reload(view);
  }
  std::cerr << "tarvona: web process ended (" << static_cast<int>(reason)
            << ") for the third time within a minute; showing the error page" << std::endl;
  const char* current = webkit_web_view_get_uri(view);
  const std::string origin(kAssetOrigin);
  // Retrying leads back to the address that was open if it belongs to the asset origin; a null or
  // foreign one is replaced by the origin plus /index.html.
  const std::string retry = current && IsAssetOriginUrl(current) ? current : origin + "/index.html";
  webkit_web_view_load_alternate_html(view, CrashPageHtml(retry).c_str(), (origin + "/__crash__").c_str(), nullptr);
}

}  // namespace tarvona
