// Seams of the test binary only (never linked into the release binary): a
// save-dialog stand-in, a start page, and a probe channel through which the
// fixture pages report to the end-to-end tests on standard output.
//
//   TARVONA_TEST_START        path to load instead of /index.html
//   TARVONA_TEST_SAVE_ANSWER  "cancel", "fail", "uri:<address>", the path to answer, or
//                             "native" for the real dialog
#ifndef TARVONA_SHELL_GTK_TEST_SEAMS_H_
#define TARVONA_SHELL_GTK_TEST_SEAMS_H_

#include "gtk/gtk_platform.h"

namespace tarvona {

PlatformSeams MakeTestSeams();

}  // namespace tarvona

#endif  // TARVONA_SHELL_GTK_TEST_SEAMS_H_
