/*
 * Turns what is known about GL into a choice between CPU and GPU painting, with a log line giving
 * the reason. ChoosePainting takes the CPU when there is no renderer text or when
 * IsSoftwareRenderer finds a known software name in it.
 */
#include "core/painting.h"

#include <algorithm>
#include <array>

namespace tarvona {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });  // not the locale's rules
  return out;
}

}  // namespace

bool IsSoftwareRenderer(std::string_view renderer) {
  // Mesa's rasterisers, the Vulkan-on-CPU driver behind Zink, and the
  // fallback adapter of Windows' GPU layer (WSL).
  static constexpr std::array<std::string_view, 6> kSoftware = {
      "llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "basic render driver"};
  const std::string text = Lower(renderer);
  // Searches inside the text because drivers add versions and wrappers around the name, as in
  // "zink (Lavapipe (LLVM ...))". The names in the list must be lower-case to match.
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view name) { return text.find(name) != std::string::npos; });
}

PaintingChoice ChoosePainting(const std::optional<std::string>& renderer, std::string_view gl_error) {
  // Must come first, as the lines below read the renderer's value.
  if (!renderer) return {true, "tarvona: no GL (" + std::string(gl_error) + "); painting on the CPU"};
  if (IsSoftwareRenderer(*renderer)) {
    return {true, "tarvona: GL renderer \"" + *renderer + "\" is a software one; painting on the CPU"};
  }
  return {false, "tarvona: GL renderer \"" + *renderer + "\"; painting on the GPU"};
}

}  // namespace tarvona
