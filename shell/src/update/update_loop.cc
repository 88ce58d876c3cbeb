#include "update_loop.h"

#include <atomic>
#include <cstdlib>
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
  parts_.log(std::string(kLogPrefix) + text);
  return Outcome::kFailed;
}

UpdateLoop::Outcome UpdateLoop::CheckOnce() {
  Result<Updater> updater = Updater::Create(parts_.settings, parts_.http);
  if (!updater.ok()) return Fail(updater.message());
  Result<std::optional<ReleaseOffer>> offer = updater.value().Check();
  if (!offer.ok()) return Fail(offer.message());
  if (!offer.value()) return Outcome::kUpToDate;
  if (!parts_.host.Confirm(UpdatePrompt(offer.value()->version))) return Outcome::kDeclined;
  Status installed = updater.value().DownloadAndInstall(*offer.value(), parts_.installer, parts_.target);
  if (!installed.ok()) return Fail(installed.message());
  parts_.host.RequestRestart((parts_.target.bundle / parts_.target.executable).string());
  std::abort();  // a host whose restart returns would leave the old program running the new bundle
}

void UpdateLoop::Run() {
  parts_.installer.RemoveStaleStaging(parts_.target);
  while (CheckOnce() != Outcome::kDeclined)
    if (!parts_.sleeper.SleepFor(kCheckInterval)) return;
}

Result<InstallTarget> RunningBundle() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return Status::Error("çalışan programın yolu bulunamadı: " + ec.message());
  return InstallTarget{.bundle = self.parent_path(), .executable = self.filename()};
}

}  // namespace update

void StartUpdateLoop(AppHost& host, update::UpdateSettings settings) {
  static std::atomic<bool> started{false};
  if (started.exchange(true)) return;
  std::thread([&host, settings = std::move(settings)]() mutable {
    using namespace update;
    auto log = [](std::string_view line) { std::cerr << line << std::endl; };
    Result<InstallTarget> target = RunningBundle();
    if (!target.ok()) {
      log(std::string(kLogPrefix) + target.message());
      return;
    }
    std::unique_ptr<HttpClient> http = NewCurlHttpClient(settings.ca_file, "Tarvona/" + settings.current_version);
    Installer installer(RealFileSystem(), PkexecElevator());
    RealSleeper sleeper;
    UpdateLoop loop({.host = host,
                     .http = *http,
                     .installer = installer,
                     .sleeper = sleeper,
                     .settings = std::move(settings),
                     .target = target.value(),
                     .log = log});
    loop.Run();
  }).detach();
}

}  // namespace tarvona
