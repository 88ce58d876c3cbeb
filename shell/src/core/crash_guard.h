// After the web process ends unexpectedly the page is reloaded, but a page
// that keeps crashing it must not be reloaded forever.
#ifndef TARVONA_SHELL_CORE_CRASH_GUARD_H_
#define TARVONA_SHELL_CORE_CRASH_GUARD_H_

#include <chrono>
#include <deque>
#include <string>

namespace tarvona {

class CrashGuard {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kLimit = 3;
  static constexpr std::chrono::seconds kWindow{60};

  // Records a crash at `now`: true to reload, false once this is the third
  // within a minute (the history then starts afresh, so "Yeniden Dene" gets
  // three more tries).
  bool ShouldReload(Clock::time_point now);

 private:
  std::deque<Clock::time_point> crashes_;
};

// The page shown instead of reloading; its button loads `retry_url`.
std::string CrashPageHtml(const std::string& retry_url);

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_CRASH_GUARD_H_
