/*
 * Checks for updates in rounds on one background thread. A round builds an updater, fetches the
 * offer, asks the host, installs and requests a restart; a failure is logged and the next round
 * tries again. Starting makes the thread and builds the loop's parts on it, while stopping signals
 * it through the sleeper, which both the loop and the transfer's cancel callback read. A stop that
 * comes first keeps a later start from making a thread.
 */
#include "update_loop.h"

#include <cstdlib>
#include <mutex>
#include <utility>
#include <future>
#include <iostream>
#include <thread>

#include "updater.h"

namespace tarvona {
namespace update {

namespace fs = std::filesystem;

ConfirmRequest UpdatePrompt(const std::string& version) {
  return {
      .title = "Güncelleme hazır",
      .message = "Tarvona " + version +
                 " sürümü yayınlandı. Şimdi güncellensin mi?\n\n"
                 "Güncelleme kısa sürer ve uygulama yeniden başlar. Kaydetmediğiniz bir işlem varsa önce "
                 "tamamlayın.",
      .accept_label = "Güncelle",
      .decline_label = "Sonra",
  };
}

UpdateLoop::Outcome UpdateLoop::Fail(const std::string& text) {
  if (parts_.sleeper.stopped()) return Outcome::kStopped;  // the failure is the cancel itself
  parts_.log(std::string(kLogPrefix) + text);
  return Outcome::kFailed;
}

UpdateLoop::Outcome UpdateLoop::CheckOnce() {
  // Made anew each round, so a setting it rejects is logged and tried again like a network
  // failure.
  Result<Updater> updater = Updater::Create(parts_.settings, parts_.http);
  if (!updater.ok()) return Fail(updater.message());
  Result<std::optional<ReleaseOffer>> offer = updater.value().Check();
  if (!offer.ok()) return Fail(offer.message());
  if (!offer.value()) return Outcome::kUpToDate;
  if (!parts_.host.Confirm(UpdatePrompt(offer.value()->version))) return Outcome::kDeclined;
  if (parts_.sleeper.stopped()) return Outcome::kStopped;  // accepted while the window closed
  Status installed = updater.value().DownloadAndInstall(*offer.value(), parts_.installer, parts_.target);
  if (!installed.ok()) return Fail(installed.message());
  if (parts_.sleeper.stopped()) return Outcome::kStopped;  // installed: the next start runs it
  parts_.host.RequestRestart((parts_.target.bundle / parts_.target.executable).string());
  std::abort();  // a host whose restart returns would leave the old program running the new bundle
}

void UpdateLoop::Run() {
  parts_.installer.RemoveStaleStaging(parts_.target);
  for (;;) {
    Outcome outcome = CheckOnce();
    // A failed or up-to-date round goes on to the sleep, so the next try comes 14400 seconds
    // later.
    if (outcome == Outcome::kDeclined || outcome == Outcome::kStopped) return;
    if (!parts_.sleeper.SleepFor(kCheckInterval)) return;
  }
}

Result<InstallTarget> RunningBundle() {
  std::error_code ec;
  // The link gives the program's path whatever argv[0] says: /opt/Tarvona/tarvona yields bundle
  // /opt/Tarvona and executable tarvona.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return Status::Error("çalışan programın yolu bulunamadı: " + ec.message());
  return InstallTarget{.bundle = self.parent_path(), .executable = self.filename()};
}

}  // namespace update

namespace {

// The one loop of the process. Never destroyed: a thread still busy when the
// process leaves may use it to the end.
struct LoopThread {
  std::mutex mutex;  // start and stop may come from different threads
  bool started = false;
  bool made = false;  // the thread was made
  update::StoppableSleeper sleeper;
  // Set when the thread's work is over; its future can be waited on with a time limit, which join
  // cannot.
  std::promise<void> ended;
  std::future<void> ended_future = ended.get_future();
  std::thread thread;
};

LoopThread& TheLoop() {
  static LoopThread* loop = new LoopThread;
  return *loop;
}

}  // namespace

bool StopUpdateLoop(std::chrono::milliseconds wait) {
  LoopThread& loop = TheLoop();
  std::lock_guard<std::mutex> lock(loop.mutex);
  loop.started = true;  // none starts after this
  loop.sleeper.Stop();
  // With no thread the promise is never set, and the wait below would run its full length.
  if (!loop.made) return true;
  bool ended = loop.ended_future.wait_for(wait) == std::future_status::ready;
  // Joining is short because the promise is already set. After either branch the thread is no
  // longer joinable, so a repeated call only waits on the future again.
  if (loop.thread.joinable()) ended ? loop.thread.join() : loop.thread.detach();
  return ended;
}

void StartUpdateLoop(AppHost& host, update::UpdateSettings settings) {
  LoopThread& state = TheLoop();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (std::exchange(state.started, true)) return;
  state.made = true;
  state.thread = std::thread([&host, &state, settings = std::move(settings)]() mutable {
    using namespace update;
    // Declared before the client, installer and loop, so it is destroyed after them, on the early
    // return too: once the promise is set, none of them can still use the host.
    struct Ended {
      std::promise<void>& ended;
      ~Ended() { ended.set_value(); }
    } ended{state.ended};
    auto log = [](std::string_view line) { std::cerr << line << std::endl; };
    Result<InstallTarget> target = RunningBundle();
    if (!target.ok()) {
      log(std::string(kLogPrefix) + target.message());
      return;
    }
    std::unique_ptr<HttpClient> http = NewCurlHttpClient(settings.ca_file, "Tarvona/" + settings.current_version,
                                                         [&state] { return state.sleeper.stopped(); });
    Installer installer(RealFileSystem(), PkexecElevator());
    UpdateLoop loop({.host = host,
                     .http = *http,
                     .installer = installer,
                     .sleeper = state.sleeper,
                     .settings = std::move(settings),
                     .target = target.value(),
                     .log = log});
    loop.Run();
  });
}

}  // namespace tarvona
