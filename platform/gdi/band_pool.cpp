// The band painters' thread pool: a few workers started once, woken for each banded repaint.
#include "platform/gdi/band_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class band_pool {
 public:
  explicit band_pool(int32_t workers) {
    for (int32_t i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
  }
  ~band_pool() {
    {
      std::lock_guard lock(m_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void run(int32_t bands, const std::function<void(int32_t)>& job) {
    {
      std::lock_guard lock(m_);
      job_ = &job;
      bands_ = bands;
      next_.store(0);
      left_ = bands;
      ++round_;
    }
    wake_.notify_all();
    take(job, bands);
    std::unique_lock lock(m_);
    // No worker may still hold this job when the next round reuses the band counter.
    done_.wait(lock, [this] { return left_ == 0 && active_ == 0; });
    job_ = nullptr;
  }

 private:
  // Paints bands until none is left to take; counts the ones it finished.
  void take(const std::function<void(int32_t)>& job, int32_t bands) {
    int32_t finished = 0;
    for (int32_t b = next_.fetch_add(1); b < bands; b = next_.fetch_add(1)) {
      job(b);
      ++finished;
    }
    std::lock_guard lock(m_);
    left_ -= finished;
    if (left_ == 0) done_.notify_all();
  }

  void work() {
    uint64_t seen = 0;
    for (;;) {
      const std::function<void(int32_t)>* job;
      int32_t bands;
      {
        std::unique_lock lock(m_);
        wake_.wait(lock, [&] { return stop_ || (round_ != seen && job_); });
        if (stop_) return;
        seen = round_;
        job = job_;
        bands = bands_;
        ++active_;
      }
      take(*job, bands);
      std::lock_guard lock(m_);
      if (--active_ == 0 && left_ == 0) done_.notify_all();
    }
  }

  std::vector<std::thread> threads_;
  std::mutex m_;
  std::condition_variable wake_, done_;
  const std::function<void(int32_t)>* job_ = nullptr;
  int32_t bands_ = 0;
  int32_t left_ = 0;
  int32_t active_ = 0;  // workers between taking a job and leaving it
  uint64_t round_ = 0;
  bool stop_ = false;
  std::atomic<int32_t> next_{0};
};

int32_t thread_count() {
  // The interface thread paints too; a shared machine gets no more than eight painters.
  const unsigned hw = std::thread::hardware_concurrency();
  return std::clamp<int32_t>(int32_t(hw), 1, 8);
}

band_pool& pool() {
  static band_pool p(thread_count() - 1);
  return p;
}

}  // namespace

int32_t band_threads_() { return thread_count(); }

void run_bands_(int32_t bands, const std::function<void(int32_t)>& job) {
  if (bands <= 0) return;
  if (bands == 1 || thread_count() == 1) {
    for (int32_t b = 0; b < bands; ++b) job(b);
    return;
  }
  pool().run(bands, job);
}
