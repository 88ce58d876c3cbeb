// GTK's own texts (file chooser, print dialog) in Turkish, like the panel.
#ifndef TARVONA_SHELL_GTK_LOCALE_SETUP_H_
#define TARVONA_SHELL_GTK_LOCALE_SETUP_H_

#include <gio/gio.h>

namespace tarvona {

// Before gtk_init. Only messages become Turkish: Turkish case rules in
// LC_CTYPE would change what tolower/strcasecmp do with "I" and "i".
void UseTurkishMessages();

// A launch context that gives programs the shell opens the user's own
// language again. The caller owns it.
GAppLaunchContext* LaunchContextForOthers();

}  // namespace tarvona

#endif  // TARVONA_SHELL_GTK_LOCALE_SETUP_H_
