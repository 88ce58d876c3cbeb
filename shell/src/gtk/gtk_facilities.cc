/*
 * Opens addresses in the user's default application, copies text and prints the page, reporting
 * each outcome through a Reply. Copying answers before it returns. Opening, and printing once a
 * view is attached, answer from a later main-loop callback, so their Reply is moved to the heap
 * until then.
 */
#include "gtk/gtk_facilities.h"

#include <iostream>

#include "gtk/locale_setup.h"

namespace tarvona {

void OpenWithSystem(const std::string& url, Reply done) {
  auto* pending = new Reply(std::move(done));
  GAppLaunchContext* context = LaunchContextForOthers();
  g_app_info_launch_default_for_uri_async(
      url.c_str(), context, nullptr,
      [](GObject*, GAsyncResult* result, gpointer data) {
        // Takes the heap Reply back, so it is freed on success and on failure.
        std::unique_ptr<Reply> reply(static_cast<Reply*>(data));
        GError* error = nullptr;
        CommandResult outcome = CommandResult::Ok();
        if (!g_app_info_launch_default_for_uri_finish(result, &error)) {
          outcome = CommandResult::Fail(std::string("Adres açılamadı: ") + error->message);
          std::cerr << "tarvona: " << outcome.error << std::endl;
          g_error_free(error);
        }
        // An empty Reply is skipped; the window's navigation code passes nullptr because it has
        // nobody to tell.
        if (*reply) (*reply)(std::move(outcome));
      },
      pending);
  g_object_unref(context);
}

void GtkFacilities::CopyText(const std::string& text, Reply done) {
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  if (!clipboard) return done(CommandResult::Fail("Metin panoya kopyalanamadı."));
  gtk_clipboard_set_text(clipboard, text.data(), static_cast<gint>(text.size()));
  // Hand the text to a clipboard manager, if one runs, so it outlives the shell.
  gtk_clipboard_store(clipboard);
  done(CommandResult::Ok());
}

void GtkFacilities::PrintPage(Reply done) {
  if (!view_) return done(CommandResult::Fail("Yazdırma başlatılamadı: pencere yok"));
  // The dialog runs a nested loop; start it outside the message callback.
  struct Job {
    GtkFacilities* self;
    Reply done;
  };
  g_idle_add_once(
      [](gpointer data) {
        std::unique_ptr<Job> job(static_cast<Job*>(data));
        // The window may have closed between the request and this idle callback, in which case
        // Attach has cleared the view.
        if (!job->self->view_) return job->done(CommandResult::Fail("Yazdırma başlatılamadı: pencere yok"));
        WebKitPrintOperation* op = webkit_print_operation_new(job->self->view_);
        webkit_print_operation_run_dialog(op, job->self->window_);
        g_object_unref(op);
        // Ok means that the dialog was run, whatever the user chose in it.
        job->done(CommandResult::Ok());
      },
      new Job{this, std::move(done)});
}

}  // namespace tarvona
