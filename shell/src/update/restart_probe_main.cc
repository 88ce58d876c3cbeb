// Test program: installed as a bundle's `tarvona`, it starts the update loop
// against FEED_URL (trusting CA_FILE, key PUBLIC_KEY), accepts the prompt and
// restarts by exec into the new bundle, as the shell's event loop does.
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <thread>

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
  if (argc != 4) return 2;
  static AcceptingHost host;
  tarvona::StartUpdateLoop(host, {.feed_url = argv[1],
                                  .public_key = argv[3],
                                  .platform_keys = {"linux-x86_64"},
                                  .current_version = "2.0.3",
                                  .ca_file = argv[2]});
  // The loop replaces this process long before; still here means it failed.
  std::this_thread::sleep_for(std::chrono::seconds(20));
  return 4;
}
