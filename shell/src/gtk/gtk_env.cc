#include "gtk/gtk_env.h"

#include <gio/gio.h>

namespace tarvona {
namespace {

struct Job {
  std::function<void()> work;
  std::function<void()> done;
};

}  // namespace

std::string GtkEnv::DownloadsFolder() {
  if (const char* xdg = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) return xdg;
  const char* home = g_get_home_dir();
  if (home && *home) {
    gchar* folder = g_build_filename(home, "Downloads", nullptr);
    std::string result = folder;
    g_free(folder);
    return result;
  }
  return {};
}

void GtkEnv::RunInBackground(std::function<void()> work, std::function<void()> done) {
  // GTask runs `work` on GLib's shared worker pool and calls back on the
  // thread-default main context of the caller, here the main thread.
  auto* job = new Job{std::move(work), std::move(done)};
  GTask* task = g_task_new(nullptr, nullptr, [](GObject*, GAsyncResult* result, gpointer data) {
    auto* j = static_cast<Job*>(data);
    j->done();
    delete j;
    (void)result;
  }, job);
  g_task_set_task_data(task, job, nullptr);
  g_task_run_in_thread(task, [](GTask* t, gpointer, gpointer task_data, GCancellable*) {
    static_cast<Job*>(task_data)->work();
    g_task_return_boolean(t, TRUE);
  });
  g_object_unref(task);
}

}  // namespace tarvona
