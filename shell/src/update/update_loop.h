// The background update loop: check at start and every four hours, ask the
// user, install and restart.
#ifndef TARVONA_SHELL_UPDATE_UPDATE_LOOP_H_
#define TARVONA_SHELL_UPDATE_UPDATE_LOOP_H_

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "../core/app_host.h"
#include "http_client.h"
#include "installer.h"
#include "sleeper.h"
#include "update_settings.h"

namespace tarvona {

// Starts the loop with the built-in settings on its own thread and returns at
// once; later calls do nothing. `host` must outlive the loop's thread.
void StartUpdateLoop(AppHost& host);
// The same with other settings: for test builds that serve their own feed.
void StartUpdateLoop(AppHost& host, update::UpdateSettings settings);
// Wakes the loop from its wait, cancels a transfer under way and waits up to
// `wait` for the thread to end. True: it ended (or never started), so the host
// is free; false: it is still busy (an install) and may still use the host.
bool StopUpdateLoop(std::chrono::milliseconds wait);

namespace update {

inline constexpr std::chrono::seconds kCheckInterval{14400};
inline constexpr char kLogPrefix[] = "Güncelleme denetlenemedi: ";

ConfirmRequest UpdatePrompt(const std::string& version);

struct UpdateLoopParts {
  AppHost& host;
  HttpClient& http;
  Installer& installer;
  Sleeper& sleeper;
  UpdateSettings settings;
  InstallTarget target;
  std::function<void(std::string_view line)> log;  // one line, no newline
};

class UpdateLoop {
 public:
  enum class Outcome { kUpToDate, kFailed, kDeclined, kStopped };

  explicit UpdateLoop(UpdateLoopParts parts) : parts_(std::move(parts)) {}

  // One round. After a successful install it asks the host to restart and
  // never returns.
  Outcome CheckOnce();

  // Rounds every `kCheckInterval` until the user declines or the sleeper stops.
  void Run();

 private:
  Outcome Fail(const std::string& text);

  UpdateLoopParts parts_;
};

// The running program and the folder it was installed as.
Result<InstallTarget> RunningBundle();

}  // namespace update
}  // namespace tarvona

#endif  // TARVONA_SHELL_UPDATE_UPDATE_LOOP_H_
