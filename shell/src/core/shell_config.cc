/*
 * Derives the window's configuration from one Policy, so the document policy and the frame origins
 * agree, and decides which addresses belong to the shell.
 */
#include "core/shell_config.h"

#include "core/bridge_script.h"

namespace tarvona {

Profile BuildProfile() {
#ifdef TARVONA_PROFILE_SANDBOX
  return Profile::kSandbox;
#else
  return Profile::kRelease;
#endif
}

ShellConfig BuildShellConfig(const AssetTable& assets, std::string bridge_key) {
  ShellConfig config;
  Policy policy = PolicyFor(BuildProfile());
  config.document_policy = DocumentPolicyText(policy, assets.script_hashes);
  config.frame_origins = FrameOrigins(policy);
  config.page_script = PageScript();
  config.bridge_key = std::move(bridge_key);
  // Only the address is kept, so the table must outlive the configuration.
  config.assets = &assets;
  return config;
}

bool IsAssetOriginUrl(std::string_view url) {
  std::string prefix = std::string(kAssetOrigin) + "/";
  return url == kAssetOrigin || url.substr(0, prefix.size()) == prefix;
}

}  // namespace tarvona
