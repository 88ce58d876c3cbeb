#include "gtk/gtk_app_host.h"

#include <gtk/gtk.h>
#include <string.h>
#include <unistd.h>

#include <future>

namespace tarvona {
namespace {

bool AskOnMainThread(const ConfirmRequest& request) {
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                                             "%s", request.title.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", request.message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Tarvona");
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), request.decline_label.c_str(), GTK_RESPONSE_CANCEL,
                         request.accept_label.c_str(), GTK_RESPONSE_ACCEPT, nullptr);
  bool accepted = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
  gtk_widget_destroy(dialog);
  return accepted;
}

}  // namespace

// g_main_context_invoke would run the callback on the calling thread whenever
// no loop owns the default context (before the loop starts, at shutdown):
// a queued idle source runs only where the loop runs, on the main thread.
bool GtkAppHost::Confirm(const ConfirmRequest& request) {
  if (g_main_context_is_owner(g_main_context_default())) return AskOnMainThread(request);
  if (!loop_open_) return false;  // shutting down: nobody to ask
  struct Job {
    const ConfirmRequest* request;
    std::promise<bool> answer;
  } job{&request, {}};
  std::future<bool> answer = job.answer.get_future();
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto* j = static_cast<Job*>(data);
        j->answer.set_value(AskOnMainThread(*j->request));
        return G_SOURCE_REMOVE;
      },
      &job);
  return answer.get();
}

void GtkAppHost::RequestRestart(const std::string& executable) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    restart_ = executable;
  }
  if (loop_open_) {
    g_idle_add(
        [](gpointer self) -> gboolean {
          static_cast<GtkAppHost*>(self)->quit_();
          return G_SOURCE_REMOVE;
        },
        this);
  }
  // The main thread executes the new program, which ends this thread too.
  for (;;) pause();
}

std::optional<std::string> GtkAppHost::PendingRestart() {
  std::lock_guard<std::mutex> lock(mutex_);
  return restart_;
}

std::string ExecRestart(const std::string& executable) {
  char* argv[] = {const_cast<char*>(executable.c_str()), nullptr};
  execv(executable.c_str(), argv);
  return std::string("yeniden başlatılamadı: ") + executable + ": " + strerror(errno);
}

}  // namespace tarvona
