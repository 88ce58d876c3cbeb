// What the updater is built with: feed address, trusted key, platform, the
// running version. Release builds take them from CMake cache variables.
#ifndef TARVONA_SHELL_UPDATE_UPDATE_SETTINGS_H_
#define TARVONA_SHELL_UPDATE_UPDATE_SETTINGS_H_

#include <cstddef>
#include <string>
#include <vector>

namespace tarvona::update {

struct UpdateSettings {
  std::string feed_url;
  std::string public_key;  // Base64 of a minisign `.pub` file
  std::vector<std::string> platform_keys;  // most specific first
  std::string current_version;
  std::string ca_file;  // empty: the system's trust store
  size_t max_archive_bytes = size_t{1} << 30;
};

UpdateSettings BuiltInUpdateSettings();

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_UPDATE_SETTINGS_H_
