// The update thread's way into the window: questions and the restart reach the
// main loop while it runs, and are refused, never run on the asking thread,
// before it starts and after it ended.
#include "gtk/gtk_app_host.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <future>
#include <thread>

namespace tarvona {
namespace {

const ConfirmRequest kQuestion{.title = "Güncelleme hazır", .message = "Şimdi?", .accept_label = "Güncelle",
                               .decline_label = "Sonra"};

GtkDialog* OpenDialog() {
  GList* windows = gtk_window_list_toplevels();
  GtkDialog* found = nullptr;
  for (GList* w = windows; w; w = w->next)
    if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) found = GTK_DIALOG(w->data);
  g_list_free(windows);
  return found;
}

// Runs the main loop until `done` holds.
void RunLoopUntil(GtkAppHost& host, const std::function<bool()>& done) {
  host.SetLoopOpen(true);
  while (!done()) {
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  host.SetLoopOpen(false);
}

void Drain() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

class GtkAppHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display"; }
};

TEST_F(GtkAppHostTest, QuestionFromAWorkerIsAskedOnTheMainThreadWhileTheLoopRuns) {
  GtkAppHost host([] {});
  std::future<bool> answer = std::async(std::launch::async, [&] { return host.Confirm(kQuestion); });
  static int depth_at_dialog = 0;
  // Our loop dispatches the queued question, whose dialog runs a nested loop
  // that dispatches this poll: depth 2 only when both are the main thread's.
  guint poll = g_timeout_add(10, [](gpointer) -> gboolean {
    if (GtkDialog* dialog = OpenDialog()) {
      depth_at_dialog = g_main_depth();
      gtk_dialog_response(dialog, GTK_RESPONSE_ACCEPT);
    }
    return G_SOURCE_CONTINUE;
  }, nullptr);
  RunLoopUntil(host, [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  g_source_remove(poll);
  EXPECT_TRUE(answer.get());
  EXPECT_EQ(depth_at_dialog, 2);
}

TEST_F(GtkAppHostTest, QuestionsAreRefusedWhenNoLoopWillRunThem) {
  GtkAppHost host([] {});
  Drain();
  // Before the loop starts.
  EXPECT_FALSE(std::async(std::launch::async, [&] { return host.Confirm(kQuestion); }).get());
  // Queued while the loop was open, then the loop ended before taking it: the
  // asking thread gets "no" instead of waiting for ever.
  host.SetLoopOpen(true);
  std::future<bool> answer = std::async(std::launch::async, [&] { return host.Confirm(kQuestion); });
  while (!g_main_context_pending(nullptr)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  host.SetLoopOpen(false);
  EXPECT_FALSE(answer.get());
  // The stale work left in the queue asks nobody.
  Drain();
  EXPECT_EQ(OpenDialog(), nullptr);
  // After the loop ended.
  EXPECT_FALSE(std::async(std::launch::async, [&] { return host.Confirm(kQuestion); }).get());
}

// The restarting thread never returns, so each host here lives on with it.
TEST_F(GtkAppHostTest, RestartFromAWorkerLeavesTheLoopOnTheMainThread) {
  const std::thread::id main_thread = std::this_thread::get_id();
  std::thread::id quit_on;
  bool quit = false;
  auto* host = new GtkAppHost([&] {
    quit_on = std::this_thread::get_id();
    quit = true;
  });
  std::thread([host] { host->RequestRestart("/opt/Tarvona/tarvona"); }).detach();
  RunLoopUntil(*host, [&] { return quit; });
  EXPECT_EQ(quit_on, main_thread);
  EXPECT_EQ(host->PendingRestart(), "/opt/Tarvona/tarvona");
}

TEST_F(GtkAppHostTest, RestartAfterTheLoopEndedIsOnlyRecorded) {
  bool quit = false;
  auto* host = new GtkAppHost([&] { quit = true; });
  host->SetLoopOpen(true);
  host->SetLoopOpen(false);
  std::thread([host] { host->RequestRestart("/opt/Tarvona/tarvona"); }).detach();
  // Recorded and decided under one lock: once it shows, nothing more is posted.
  while (!host->PendingRestart()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  host->SetLoopOpen(true);
  Drain();
  host->SetLoopOpen(false);
  EXPECT_FALSE(quit);
}

}  // namespace
}  // namespace tarvona
