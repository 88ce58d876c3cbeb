#include "update_settings.h"

#include "update_build_config.h"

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
