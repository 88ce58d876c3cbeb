/*
 * Runs each piece of work on its own thread and joins it later. Start first reaps finished jobs
 * under mu_, then launches a thread that waits until its company is not held, works and sets its
 * done flag last. The destructor lifts every hold before joining, or held jobs would block it
 * forever.
 */
#include "modules/job_runner.h"

namespace tarvona {

JobRunner::~JobRunner() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
    held_.clear();
  }
  cv_.notify_all();
  for (Job& job : jobs_) job.thread.join();
}

void JobRunner::Start(int64_t company, std::function<void()> work) {
  std::lock_guard lock(mu_);
  Reap();
  auto done = std::make_shared<std::atomic<bool>>(false);
  jobs_.push_back({std::thread([this, company, work = std::move(work), done] {
                     WaitWhileHeld(company);
                     work();
                     *done = true;
                   }),
                   done});
}

void JobRunner::Hold(int64_t company, bool hold) {
  {
    std::lock_guard lock(mu_);
    if (hold && !stopping_) held_.insert(company);
    else held_.erase(company);
  }
  cv_.notify_all();
}

void JobRunner::WaitWhileHeld(int64_t company) {
  std::unique_lock lock(mu_);
  cv_.wait(lock, [&] { return held_.count(company) == 0; });
}

void JobRunner::Reap() {
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if (!*it->done) {
      ++it;
      continue;
    }
    it->thread.join();
    it = jobs_.erase(it);
  }
}

}  // namespace tarvona
