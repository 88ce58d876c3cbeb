// For the shell's update test binary only: the loop's settings come from the
// test (TARVONA_TEST_UPDATE_FEED, _CA, _KEY) instead of the build.
#include <cstdlib>

#include "update_loop.h"

namespace tarvona {

void StartUpdateLoop(AppHost& host) {
  auto env = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  };
  StartUpdateLoop(host, {.feed_url = env("TARVONA_TEST_UPDATE_FEED"),
                         .public_key = env("TARVONA_TEST_UPDATE_KEY"),
                         .platform_keys = {"linux-x86_64"},
                         .current_version = "2.0.3",
                         .ca_file = env("TARVONA_TEST_UPDATE_CA")});
}

}  // namespace tarvona
