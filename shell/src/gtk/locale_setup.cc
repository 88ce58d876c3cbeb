#include "gtk/locale_setup.h"

#include <gtk/gtk.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <optional>
#include <string>

namespace tarvona {
namespace {

std::optional<std::string> users_language;  // LANGUAGE as the shell found it

}  // namespace

void UseTurkishMessages() {
  gtk_disable_setlocale();
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  // Without a generated Turkish locale, gettext still follows LANGUAGE as long
  // as the message locale is not plain "C".
  if (!std::setlocale(LC_MESSAGES, "tr_TR.UTF-8")) std::setlocale(LC_MESSAGES, "C.UTF-8");
  if (const char* language = g_getenv("LANGUAGE")) users_language = language;
  g_setenv("LANGUAGE", "tr", TRUE);
}

GAppLaunchContext* LaunchContextForOthers() {
  GAppLaunchContext* context = g_app_launch_context_new();
  if (users_language) {
    g_app_launch_context_setenv(context, "LANGUAGE", users_language->c_str());
  } else {
    g_app_launch_context_unsetenv(context, "LANGUAGE");
  }
  return context;
}

}  // namespace tarvona
