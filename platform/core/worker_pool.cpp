// The pool behind parallel_for_: a few workers started once; a job wakes only as many as it
// can use, each through its own semaphore, and waits for them on one counter.
#include "platform/core/worker_pool.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <utility>
#include <vector>

namespace {

thread_local int32_t slot_of_thread = 0;  // the caller's, unless a worker says otherwise

class worker_pool {
 public:
  // Starts as many of the workers as the system gives threads (and memory) for; with none,
  // every part runs on the caller.
  explicit worker_pool(int32_t workers) {
    try {
      workers_.reserve(size_t(std::max(workers, 0)));
    } catch (const std::exception&) {
      return;
    }
    for (int32_t i = 0; i < workers; ++i) {
      std::unique_ptr<worker> w;
      try {
        w = std::make_unique<worker>();
        w->thread = std::thread([this, p = w.get(), slot = i + 1] {
          slot_of_thread = slot;
          work(*p);
        });
      } catch (const std::exception&) {
        break;
      }
      workers_.push_back(std::move(w));  // into reserved room: never throws
    }
  }
  ~worker_pool() {
    stop_.store(true);
    for (auto& w : workers_) w->go.release();
    for (auto& w : workers_) w->thread.join();
  }

  int32_t size() const { return int32_t(workers_.size()); }

  void run(int32_t parts, int32_t helpers, const std::function<void(int32_t)>& job) {
    job_ = &job;
    parts_ = parts;
    next_.store(0, std::memory_order_relaxed);
    for (std::atomic<bool>& c : claimed_) c.store(false, std::memory_order_relaxed);
    pending_.store(helpers, std::memory_order_relaxed);
    // The semaphores publish the job to the workers they wake.
    for (int32_t i = 0; i < helpers; ++i) workers_[size_t(i)]->go.release();
    take();
    // No worker may still hold this job when the next round reuses the part counter.
    for (int32_t left = pending_.load(); left != 0; left = pending_.load()) pending_.wait(left);
    job_ = nullptr;
    // A job that threw on a worker (memory running out) throws on the caller, as it would
    // have on one thread.
    if (std::exception_ptr failed = std::exchange(failed_, nullptr)) std::rethrow_exception(failed);
  }

 private:
  struct worker {
    std::thread thread;
    std::binary_semaphore go{0};
  };

  // A thread's own part first, then any not yet taken.
  void take() {
    const int32_t own = slot_of_thread;
    if (own < parts_ && !claimed_[size_t(own)].exchange(true)) run_one(own);
    for (int32_t b = next_.fetch_add(1); b < parts_; b = next_.fetch_add(1))
      if (b >= max_pool_threads_ || !claimed_[size_t(b)].exchange(true)) run_one(b);
  }

  void run_one(int32_t b) {
    try {
      (*job_)(b);
    } catch (...) {
      std::lock_guard lock(failed_mutex_);
      if (!failed_) failed_ = std::current_exception();
    }
  }

  void work(worker& w) {
    for (;;) {
      w.go.acquire();
      if (stop_.load()) return;
      take();
      if (pending_.fetch_sub(1) == 1) pending_.notify_one();
    }
  }

  std::vector<std::unique_ptr<worker>> workers_;
  const std::function<void(int32_t)>* job_ = nullptr;
  int32_t parts_ = 0;
  std::atomic<int32_t> next_{0};
  std::atomic<bool> claimed_[max_pool_threads_] = {};  // parts 0..max_pool_threads_-1: taken
  std::atomic<int32_t> pending_{0};                    // woken workers that have not finished this round
  std::atomic<bool> stop_{false};
  std::mutex failed_mutex_;
  std::exception_ptr failed_;  // the first exception a job threw this round
};

// A child forked after the pool started has none of its threads: it runs its parts itself.
std::atomic<bool> in_forked_child{false};

// A shared machine gets no more than eight threads on one job.
worker_pool& pool() {
  [[maybe_unused]] static const int watched = ::pthread_atfork(nullptr, nullptr, [] { in_forked_child.store(true); });
  static worker_pool p(std::clamp(usable_cores_(), 1, max_pool_threads_) - 1);
  return p;
}

}  // namespace

double free_cores_for_(const core_readings_& r) {
  const double mine = double(std::max(1, r.allowed > 0 ? r.allowed : r.online));
  const double online = double(std::max(1, r.online));
  double free = mine;
  // The tasks running now are spread over every online core; those on ours take their share.
  if (r.others_running >= 0) free = mine - double(r.others_running) * std::min(1.0, mine / online);
  // The cores' own counters tell where the others ran lately: a busy program held to one of our
  // cores takes it whole, not its share. The lower of the two stands.
  if (r.left_free >= 0) free = std::min(free, r.left_free);
  return std::max(0.0, free);
}

int32_t pool_threads_for_(const core_readings_& r) {
  const int32_t allowed = std::min(std::max(1, r.allowed > 0 ? r.allowed : r.online), max_pool_threads_);
  if (allowed <= 1) return 1;
  return std::clamp(int32_t(std::lround(free_cores_for_(r))), 1, allowed);
}

int32_t pool_threads_() { return pool_threads_for_(core_readings_now_()); }

int32_t pool_slot_() { return slot_of_thread; }

void parallel_for_(int32_t parts, const std::function<void(int32_t)>& job, int32_t threads) {
  if (parts <= 0) return;
  if (threads <= 0) threads = pool_threads_();
  int32_t helpers = in_forked_child.load() ? 0 : std::min(threads - 1, parts - 1);
  if (helpers > 0) helpers = std::min(helpers, pool().size());  // the pool starts at its first use
  if (helpers <= 0) {
    for (int32_t b = 0; b < parts; ++b) job(b);
    return;
  }
  pool().run(parts, helpers, job);
}
