/*
 * Maps a path's extension to its content type and tells scripts from other files. Both lookups
 * share one helper and compare case-sensitively, so .JS counts as unknown.
 */
#include "core/content_type.h"

#include <array>
#include <utility>

namespace tarvona {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kTypes{{
    {".html", "text/html"},
    {".js", "text/javascript"},
    {".mjs", "text/javascript"},
    {".css", "text/css"},
    {".json", "application/json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".webp", "image/webp"},
    {".ico", "image/vnd.microsoft.icon"},
    {".woff2", "font/woff2"},
    {".wasm", "application/wasm"},
}};

std::string_view Extension(std::string_view path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder name. In /media/v1.0/README the dot is at 9
  // and the slash at 11, so there is no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return path.substr(dot);
}

}  // namespace

std::string_view ContentTypeFor(std::string_view path) {
  std::string_view ext = Extension(path);
  for (const auto& [e, type] : kTypes) {
    if (e == ext) return type;
  }
  return "application/octet-stream";
}

bool IsScriptPath(std::string_view path) {
  std::string_view ext = Extension(path);
  return ext == ".js" || ext == ".mjs";
}

}  // namespace tarvona
