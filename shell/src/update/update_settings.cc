// The release entry point: the loop with the settings compiled into this build.
#include "update_build_config.h"
#include "update_loop.h"
#include "update_settings.h"

namespace tarvona::update {

UpdateSettings BuiltInUpdateSettings() {
  return {
      .feed_url = kBuildFeedUrl,
      .public_key = kBuildPublicKey,
      .platform_keys = {kBuildPlatform},
      .current_version = kBuildCurrentVersion,
      .ca_file = kBuildCaFile,
  };
}

}  // namespace tarvona::update

namespace tarvona {

void StartUpdateLoop(AppHost& host) { StartUpdateLoop(host, update::BuiltInUpdateSettings()); }

}  // namespace tarvona
