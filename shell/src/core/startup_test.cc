/*
 * Runs the start-up sequence against a fake platform that records each step instead of opening a
 * window. The fake environment logs into the same list, so key creation and the platform calls can
 * be checked as one order. Run stands in for the event loop: it fires the ready hook, sends one
 * command through the router and returns at once. One test covers the normal path with a live
 * update loop, the other the two ways start-up can fail.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "core/fake_env_test.h"

namespace tarvona {
namespace {

class FakePlatform : public ShellPlatform {
 public:
  // Sharing the list is what puts "random" ahead of the platform's own steps.
  FakePlatform() { env_.log = &steps; }
  Env& env() override { return env_; }
  void RegisterOpener() override { steps.push_back("opener"); }
  void RegisterDialogs() override { steps.push_back("dialogs"); }
  void RegisterClipboard() override { steps.push_back("clipboard"); }
  void RegisterUpdater() override { steps.push_back("updater"); }
  Facilities& facilities() override { return facilities_; }
  SaveDialog& save_dialog() override { return dialog_; }
  void OnReady(std::function<void()> hook) override {
    steps.push_back("ready-hook");
    ready_ = std::move(hook);
  }
  void SetCommandRouter(CommandRouter& router) override {
    steps.push_back("commands");
    router_ = &router;
  }
  Status Run(const ShellConfig& config) override {
    steps.push_back("run");
    // Copied because RunShell's configuration is gone by the time the test inspects it.
    config_ = config;
    if (ready_) ready_();
    // The page's view of the key: a command with it passes, one without does not.
    BridgeCall call;
    call.from_asset_origin = true;
    call.key = config.bridge_key;
    call.command = "print_page";
    // router_ is used without a check, so SetCommandRouter must have run before. The key comes
    // from the configuration, so keyed_ok also shows that router and configuration hold the same
    // key.
    router_->Handle(call, [&](CommandResult r) { keyed_ok = r.ok; });
    return run_error.empty() ? Status::Ok() : Status::Error(run_error);
  }

  FakeEnv env_;
  FakeFacilities facilities_;
  FakeSaveDialog dialog_;
  std::function<void()> ready_;
  CommandRouter* router_ = nullptr;
  ShellConfig config_;
  std::vector<std::string> steps;
  std::string run_error;
  bool keyed_ok = false;
};

TEST(StartupTest, StepsRunInOrderAndTheUpdateLoopDoesNotHoldTheWindow) {
  FakePlatform platform;
  std::atomic<bool> loop_started{false}, release{false};
  std::thread::id loop_thread;
  std::ostringstream err;
  int status = RunShell(platform, EmbeddedAssetTable(), [&] {
    // Stored before the atomic flag is set, so once the test sees loop_started it can read
    // loop_thread without a race.
    loop_thread = std::this_thread::get_id();
    loop_started = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }, err);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(platform.steps, (std::vector<std::string>{"random", "opener", "dialogs", "clipboard", "updater",
                                                      "ready-hook", "commands", "run"}));
  // Run returned while the loop still runs: it has its own thread.
  while (!loop_started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_NE(loop_thread, std::this_thread::get_id());
  release = true;

  // Two hex digits per byte: 32 bytes give 64 characters.
  EXPECT_EQ(platform.config_.bridge_key.size(), 2 * kBridgeKeyBytes);
  EXPECT_TRUE(platform.keyed_ok);
  EXPECT_EQ(platform.config_.page_script.find(platform.config_.bridge_key), std::string::npos);  // never in the page
  EXPECT_NE(platform.config_.page_script.find("__TARVONA_BRIDGE__"), std::string::npos);
  // Only the beginning is compared, since the script hashes follow 'wasm-unsafe-eval'.
  EXPECT_NE(platform.config_.document_policy.find("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"),
            std::string::npos);
  EXPECT_EQ(platform.config_.window.width, 1280);
  EXPECT_EQ(platform.config_.window.min_height, 700);
}

TEST(StartupTest, FailuresStopWithTheStartUpMessage) {
  FakePlatform no_entropy;
  no_entropy.env_.entropy_error = "getrandom: Function not implemented";
  std::ostringstream err;
  EXPECT_NE(RunShell(no_entropy, EmbeddedAssetTable(), nullptr, err), 0);
  EXPECT_EQ(err.str(), "Tarvona masaüstü uygulaması başlatılamadı: getrandom: Function not implemented\n");
  // Nothing after the key step may have run: no facility, hook or router.
  EXPECT_EQ(no_entropy.steps, std::vector<std::string>{"random"});

  FakePlatform no_display;
  no_display.run_error = "grafik oturumuna bağlanılamadı";
  std::ostringstream err2;
  // Here every step runs and Run itself reports the failure. The null update loop also shows that
  // the ready hook starts no thread for an empty function.
  EXPECT_NE(RunShell(no_display, EmbeddedAssetTable(), nullptr, err2), 0);
  EXPECT_EQ(err2.str(), "Tarvona masaüstü uygulaması başlatılamadı: grafik oturumuna bağlanılamadı\n");
}

}  // namespace
}  // namespace tarvona
