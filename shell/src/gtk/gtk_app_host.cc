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

struct GtkAppHost::Question {
  const ConfirmRequest& request;
  std::promise<bool> answer;
};

namespace {
struct Posted {
  GtkAppHost* host;
  void* question;  // only compared until the host says it is still queued
};
}  // namespace

gboolean GtkAppHost::AskQueued(gpointer data) {
  auto* posted = static_cast<Posted*>(data);
  auto* question = static_cast<Question*>(posted->question);
  {
    std::lock_guard<std::mutex> lock(posted->host->mutex_);
    if (posted->host->queued_.erase(question) == 0) return G_SOURCE_REMOVE;  // answered when the loop closed
  }
  question->answer.set_value(AskOnMainThread(question->request));
  return G_SOURCE_REMOVE;
}

// g_main_context_invoke would run the callback on the calling thread whenever
// no loop owns the default context (before the loop starts, at shutdown):
// a queued idle source runs only where the loop runs, on the main thread.
bool GtkAppHost::Confirm(const ConfirmRequest& request) {
  if (g_main_context_is_owner(g_main_context_default())) return AskOnMainThread(request);
  Question question{request, {}};
  std::future<bool> answer = question.answer.get_future();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!loop_open_) return false;  // not started or shutting down: nobody to ask
    queued_.insert(&question);
  }
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, AskQueued, new Posted{this, &question},
                  [](gpointer posted) { delete static_cast<Posted*>(posted); });
  return answer.get();
}

void GtkAppHost::SetLoopOpen(bool open) {
  std::lock_guard<std::mutex> lock(mutex_);
  loop_open_ = open;
  if (open) return;
  for (Question* question : queued_) question->answer.set_value(false);
  queued_.clear();
}

void GtkAppHost::RequestRestart(const std::string& executable) {
  bool post;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    restart_ = executable;
    post = loop_open_;
  }
  if (post) {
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
