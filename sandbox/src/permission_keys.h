// Every permission key the panel tests (routes, menu, buttons). A new
// institution's administrator role holds them all.
#ifndef TARVONA_SANDBOX_PERMISSION_KEYS_H_
#define TARVONA_SANDBOX_PERMISSION_KEYS_H_

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona {

const std::vector<std::string>& AllPermissionKeys();
// The keys equal to one of `prefixes` or starting with "<prefix>_".
std::vector<std::string> PermissionKeysWithPrefix(std::initializer_list<std::string_view> prefixes);

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_PERMISSION_KEYS_H_
