/*
 * Drives a ShellPlatform from key creation to the end of its event loop. The random key comes
 * first, so a failure there leaves nothing registered. Its hex form goes to both the command
 * router and the configuration, which lets calls from the page side be matched with this run.
 */
#include "core/startup.h"

#include <array>
#include <thread>

namespace tarvona {
namespace {

std::string Hex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

int Fail(std::ostream& err, const std::string& description) {
  err << "Tarvona masaüstü uygulaması başlatılamadı: " << description << std::endl;
  return 1;
}

}  // namespace

int RunShell(ShellPlatform& platform, const AssetTable& assets, std::function<void()> update_loop,
             std::ostream& err) {
  std::array<uint8_t, kBridgeKeyBytes> key{};
  if (Status s = platform.env().FillRandom(key); !s.ok()) return Fail(err, s.message());

  platform.RegisterOpener();
  platform.RegisterDialogs();
  platform.RegisterClipboard();
  platform.RegisterUpdater();

  platform.OnReady([update_loop] {
    // The thread gets its own copy of the function, but whatever that function captured by
    // reference must outlive the detached thread.
    if (update_loop) std::thread(update_loop).detach();
  });

  std::string bridge_key = Hex(key);
  // The router lives on this stack frame, so the platform may use it only until Run returns. It
  // must also be built before bridge_key is moved into the configuration below.
  CommandRouter router(bridge_key, platform.facilities(), platform.save_dialog(), platform.env());
  platform.SetCommandRouter(router);

  ShellConfig config = BuildShellConfig(assets, std::move(bridge_key));
  if (Status s = platform.Run(config); !s.ok()) return Fail(err, s.message());
  return 0;
}

}  // namespace tarvona
