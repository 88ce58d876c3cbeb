// Test program: installed as a bundle's `tarvona`, it runs one update round
// against FEED_URL (trusting CA_FILE, key PUBLIC_KEY), accepts the prompt and
// restarts by exec into the new bundle, as the shell's event loop does.
#include <unistd.h>

#include <iostream>

#include "update_loop.h"

namespace {

class AcceptingHost final : public tarvona::AppHost {
 public:
  bool Confirm(const tarvona::ConfirmRequest&) override { return true; }
  [[noreturn]] void RequestRestart(const std::string& executable) override {
    ::execl(executable.c_str(), executable.c_str(), static_cast<char*>(nullptr));
    std::cerr << "exec failed: " << executable << "\n";
    ::_exit(127);
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tarvona::update;
  if (argc != 4) return 2;
  auto target = RunningBundle();
  if (!target.ok()) return 2;
  AcceptingHost host;
  auto http = NewCurlHttpClient(argv[2], "Tarvona-test");
  Installer installer(RealFileSystem(), PkexecElevator());
  RealSleeper sleeper;
  UpdateLoop loop({.host = host,
                   .http = *http,
                   .installer = installer,
                   .sleeper = sleeper,
                   .settings = {.feed_url = argv[1],
                                .public_key = argv[3],
                                .platform_keys = {"linux-x86_64"},
                                .current_version = "2.0.3",
                                .ca_file = argv[2]},
                   .target = target.value(),
                   .log = [](std::string_view line) { std::cerr << line << "\n"; }});
  return loop.CheckOnce() == UpdateLoop::Outcome::kUpToDate ? 3 : 4;
}
