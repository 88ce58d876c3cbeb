// AppHost on GTK: confirmations on the main thread, restart by leaving the
// event loop and executing the new program in place of this process.
#ifndef TARVONA_SHELL_GTK_GTK_APP_HOST_H_
#define TARVONA_SHELL_GTK_GTK_APP_HOST_H_

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include <glib.h>

#include "core/app_host.h"

namespace tarvona {

class GtkAppHost : public AppHost {
 public:
  // `quit` runs on the main thread and must make the event loop return.
  explicit GtkAppHost(std::function<void()> quit) : quit_(std::move(quit)) {}

  bool Confirm(const ConfirmRequest& request) override;
  [[noreturn]] void RequestRestart(const std::string& executable) override;

  // After the event loop returned: the program to execute, if a restart was asked.
  std::optional<std::string> PendingRestart();

  // Main thread: whether the main loop runs or is about to (work posted to it
  // will run). Closing it answers questions still queued with "no".
  void SetLoopOpen(bool open);

 private:
  struct Question;
  static gboolean AskQueued(gpointer posted);

  std::function<void()> quit_;
  std::mutex mutex_;
  std::optional<std::string> restart_;
  bool loop_open_ = false;
  std::set<Question*> queued_;  // posted, not yet taken by the loop
};

// Replaces the process with `executable` (no arguments). Returns only on failure.
std::string ExecRestart(const std::string& executable);

}  // namespace tarvona

#endif  // TARVONA_SHELL_GTK_GTK_APP_HOST_H_
