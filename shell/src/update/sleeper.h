// Waiting between update checks.
#ifndef TARVONA_SHELL_UPDATE_SLEEPER_H_
#define TARVONA_SHELL_UPDATE_SLEEPER_H_

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tarvona::update {

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  // False when the loop should stop instead of checking again.
  virtual bool SleepFor(std::chrono::seconds duration) = 0;
  // Whether the loop should stop now (the transfer under way included).
  virtual bool stopped() const { return false; }
};

// Real waits that Stop() cuts short: the loop must end with the process, not
// hours after the window closed.
class StoppableSleeper final : public Sleeper {
 public:
  bool SleepFor(std::chrono::seconds duration) override {
    std::unique_lock<std::mutex> lock(mutex_);
    return !woken_.wait_for(lock, duration, [this] { return stopped_; });
  }
  bool stopped() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopped_;
  }
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopped_ = true;
    }
    woken_.notify_all();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable woken_;
  bool stopped_ = false;
};

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_SLEEPER_H_
