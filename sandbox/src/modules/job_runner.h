// Background jobs that carry a request's work on after its answer, each on a
// thread of its own; the process waits for the running ones before it ends.
#ifndef TARVONA_SANDBOX_MODULES_JOB_RUNNER_H_
#define TARVONA_SANDBOX_MODULES_JOB_RUNNER_H_

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace tarvona {

class JobRunner {
 public:
  ~JobRunner();
  // Runs `work` once the company's jobs are not held.
  void Start(int64_t company, std::function<void()> work);
  // Test aid: keeps the company's new jobs waiting until released.
  void Hold(int64_t company, bool hold);

 private:
  struct Job {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void WaitWhileHeld(int64_t company);
  void Reap();

  std::mutex mu_;
  std::condition_variable cv_;
  std::set<int64_t> held_;
  std::list<Job> jobs_;
  bool stopping_ = false;
};

}  // namespace tarvona

#endif  // TARVONA_SANDBOX_MODULES_JOB_RUNNER_H_
