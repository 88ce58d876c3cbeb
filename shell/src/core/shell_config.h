// The shell's compiled configuration: one constant record.
#ifndef TARVONA_SHELL_CORE_SHELL_CONFIG_H_
#define TARVONA_SHELL_CORE_SHELL_CONFIG_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/asset_table.h"
#include "core/policy.h"

namespace tarvona {

inline constexpr std::string_view kProductName = "Tarvona";
inline constexpr std::string_view kDescription = "Tarvona paneli (masaüstü)";
inline constexpr std::string_view kLibraryName = "tarvona-panel-desktop";
inline constexpr std::string_view kVersion = TARVONA_VERSION;  // from the VERSION file
inline constexpr std::string_view kIdentifier = "com.tarvona.panel";

inline constexpr std::string_view kAssetScheme = "tarvona";
inline constexpr std::string_view kAssetOrigin = "tarvona://localhost";
inline constexpr std::string_view kBridgeGlobal = "__TARVONA_BRIDGE__";
inline constexpr std::string_view kFileNameHeader = "x-file-name";

struct WindowDefinition {
  std::string_view label = "main";
  std::string_view title = "Tarvona";
  std::string_view entry = "index.html";
  int width = 1280, height = 800;
  int min_width = 1024, min_height = 700;
};

struct ShellConfig {
  WindowDefinition window;
  std::string document_policy;  // with the script hashes
  std::vector<std::string> frame_origins;  // outside origins frames may show
  std::string bridge_key;
  std::string page_script;      // bridge and page helpers, run by the bridge extension
  const AssetTable* assets = nullptr;
};

Profile BuildProfile();

ShellConfig BuildShellConfig(const AssetTable& assets, std::string bridge_key);

// True for addresses of documents the shell serves itself.
bool IsAssetOriginUrl(std::string_view url);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_SHELL_CONFIG_H_
