// Waiting between update checks.
#ifndef TARVONA_SHELL_UPDATE_SLEEPER_H_
#define TARVONA_SHELL_UPDATE_SLEEPER_H_

#include <chrono>
#include <thread>

namespace tarvona::update {

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  // False when the loop should stop instead of checking again.
  virtual bool SleepFor(std::chrono::seconds duration) = 0;
};

class RealSleeper final : public Sleeper {
 public:
  bool SleepFor(std::chrono::seconds duration) override {
    std::this_thread::sleep_for(duration);
    return true;
  }
};

}  // namespace tarvona::update

#endif  // TARVONA_SHELL_UPDATE_SLEEPER_H_
