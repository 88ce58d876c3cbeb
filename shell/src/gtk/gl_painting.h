// Decides, once at start, whether WebKit paints on the CPU (software or no GL).
#ifndef TARVONA_SHELL_GTK_GL_PAINTING_H_
#define TARVONA_SHELL_GTK_GL_PAINTING_H_

namespace tarvona {

// After GTK is initialised and before the first web view exists.
void ChoosePaintingForDisplay();

}  // namespace tarvona

#endif  // TARVONA_SHELL_GTK_GL_PAINTING_H_
