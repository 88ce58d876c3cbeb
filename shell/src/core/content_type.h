#ifndef TARVONA_SHELL_CORE_CONTENT_TYPE_H_
#define TARVONA_SHELL_CORE_CONTENT_TYPE_H_

#include <string_view>

namespace tarvona {

// The Content-Type served for an asset path, from its extension.
std::string_view ContentTypeFor(std::string_view path);

// Whether the build stores a script hash for this file.
bool IsScriptPath(std::string_view path);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_CONTENT_TYPE_H_
