// Whether the web view paints on the GPU: software GL (a VM, a remote desktop,
// a virtual X server) crashes WebKit's GPU painting threads now and then.
#ifndef TARVONA_SHELL_CORE_PAINTING_H_
#define TARVONA_SHELL_CORE_PAINTING_H_

#include <optional>
#include <string>
#include <string_view>

namespace tarvona {

// The renderer text of a GL context (GL_RENDERER) names a software rasteriser.
bool IsSoftwareRenderer(std::string_view renderer);

struct PaintingChoice {
  bool cpu = false;
  std::string log_line;  // written once at start
};

// `renderer` is empty when no GL context could be made; `gl_error` says why.
PaintingChoice ChoosePainting(const std::optional<std::string>& renderer, std::string_view gl_error);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_PAINTING_H_
