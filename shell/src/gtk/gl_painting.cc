#include "gtk/gl_painting.h"

#include <epoxy/gl.h>
#include <gtk/gtk.h>

#include <iostream>
#include <optional>
#include <string>

#include "core/painting.h"

namespace tarvona {
namespace {

// The renderer of a GL context on this display, as GTK would make one.
std::optional<std::string> GlRenderer(std::string& error) {
  GError* failure = nullptr;
  GdkGLContext* context = gdk_window_create_gl_context(gdk_get_default_root_window(), &failure);
  if (context && !gdk_gl_context_realize(context, &failure)) g_clear_object(&context);
  if (!context) {
    error = failure ? failure->message : "no context";
    g_clear_error(&failure);
    return std::nullopt;
  }
  gdk_gl_context_make_current(context);
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::optional<std::string> renderer;
  if (name) renderer = name;
  else error = "no renderer name";
  gdk_gl_context_clear_current();
  g_object_unref(context);
  return renderer;
}

}  // namespace

void ChoosePaintingForDisplay() {
  std::string error;
  PaintingChoice choice = ChoosePainting(GlRenderer(error), error);
  std::cerr << choice.log_line << std::endl;
  // Read by the web process, which inherits it; a value the user set wins.
  if (choice.cpu) g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
}

}  // namespace tarvona
