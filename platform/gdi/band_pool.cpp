// The band painters' thread pool: a few workers started once; a banded repaint wakes only as
// many as it can use, each through its own semaphore, and waits for them on one counter.
#include "platform/gdi/band_pool.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <semaphore>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gdi/core_load.h"

namespace {

constexpr int32_t max_painters = max_band_threads_;  // a shared machine gets no more than eight painters

thread_local int32_t slot_of_thread = 0;  // the caller's, unless a worker says otherwise

// The cores this process may run on, by number; empty when the system does not say.
std::vector<int32_t> allowed_core_numbers() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int32_t> cores;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return cores;
  try {
    cores.reserve(size_t(CPU_COUNT(&set)));
  } catch (const std::bad_alloc&) {
    return cores;  // memory running out: the running count alone decides
  }
  for (int32_t c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cores.push_back(c);
  return cores;
}

// The cores this process may run on; all the machine has when the system does not say.
int32_t core_count(const std::vector<int32_t>& numbers) {
  return numbers.empty() ? std::max(1, int32_t(std::thread::hardware_concurrency())) : int32_t(numbers.size());
}

// Reads what a /proc file holds into room bytes at text and returns the bytes read; 0 when it
// cannot be read. These files are made as they are read: one open serves one reading.
size_t read_proc_file(const char* path, char* text, size_t room) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  size_t got = 0;
  while (got < room) {
    const ssize_t n = ::read(fd, text + got, room - got);
    if (n <= 0) break;
    got += size_t(n);
  }
  ::close(fd);
  return got;
}

// The per-core lines of /proc/stat (they come first; the rest can be long and is not read).
// The buffer is the caller's, kept from one reading to the next.
bool read_core_ticks(std::string& text, core_ticks_& out) {
  if (text.size() < (size_t(64) << 10)) text.resize(size_t(64) << 10);
  const size_t got = read_proc_file("/proc/stat", text.data(), text.size());
  const size_t lines_end = got == 0 ? std::string_view::npos : std::string_view(text).rfind('\n', got - 1);
  return parse_core_ticks_(std::string_view(text).substr(0, lines_end == std::string_view::npos ? 0 : lines_end + 1),
                           out);
}

double process_cpu_s() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The cores of `cores` that other programs left free, from the cores' time counters read now
// and at an earlier call at least a quarter of a second before (a counter ticks a hundred times
// a second); between such calls the last estimate stands. Negative until two readings are that
// far apart, or when the cores asked about changed.
double cores_left_free(const std::vector<int32_t>& cores) {
  using clock_ = std::chrono::steady_clock;
  struct reading {
    clock_::time_point at;
    double own_s = 0;
    core_ticks_ ticks;
  };
  static std::mutex m;
  static reading last;
  static bool have = false;
  static double estimate = -1;
  static std::vector<int32_t> estimate_cores;
  static std::string text;  // the reading's room, kept
  static const double ticks_per_s = double(std::max<long>(1, sysconf(_SC_CLK_TCK)));
  std::lock_guard lock(m);
  const clock_::time_point now = clock_::now();
  try {
    if (!have || now - last.at >= std::chrono::milliseconds(250)) {
      reading r{now, process_cpu_s(), {}};
      if (read_core_ticks(text, r.ticks)) {
        if (have) {
          const double wall = std::chrono::duration<double>(now - last.at).count();
          estimate = free_cores_(last.ticks, r.ticks, cores, r.own_s - last.own_s, wall, ticks_per_s);
          estimate_cores = cores;
        }
        last = std::move(r);
        have = true;
      }
    }
  } catch (const std::bad_alloc&) {
    estimate_cores.clear();  // memory running out: the running count alone decides
  }
  return estimate_cores == cores ? estimate : -1;
}

// Tasks the system runs at this moment other than the caller: the running count of
// /proc/loadavg ("0.52 0.58 0.59 3/811 12345") less one. -1 when it cannot be read.
int32_t others_running() {
  char text[128];
  const size_t got = read_proc_file("/proc/loadavg", text, sizeof text);
  if (got == 0) return -1;
  const std::string_view t(text, got);
  size_t at = 0;
  for (int field = 0; field < 3; ++field) {
    while (at < t.size() && t[at] != ' ') ++at;
    while (at < t.size() && t[at] == ' ') ++at;
  }
  if (at >= t.size() || t[at] < '0' || t[at] > '9') return -1;
  int32_t running = 0;
  for (; at < t.size() && t[at] >= '0' && t[at] <= '9' && running < 1000000; ++at)
    running = running * 10 + (t[at] - '0');
  return std::max(0, running - 1);
}

class band_pool {
 public:
  // Starts as many of the workers as the system gives threads (and memory) for; with none,
  // every band runs on the caller.
  explicit band_pool(int32_t workers) {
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
  ~band_pool() {
    stop_.store(true);
    for (auto& w : workers_) w->go.release();
    for (auto& w : workers_) w->thread.join();
  }

  int32_t size() const { return int32_t(workers_.size()); }

  void run(int32_t bands, int32_t helpers, const std::function<void(int32_t)>& job) {
    job_ = &job;
    bands_ = bands;
    next_.store(0, std::memory_order_relaxed);
    for (std::atomic<bool>& c : claimed_) c.store(false, std::memory_order_relaxed);
    pending_.store(helpers, std::memory_order_relaxed);
    // The semaphores publish the job to the workers they wake.
    for (int32_t i = 0; i < helpers; ++i) workers_[size_t(i)]->go.release();
    take();
    // No worker may still hold this job when the next round reuses the band counter.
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

  // A thread's own band first, then any not yet taken.
  void take() {
    const int32_t own = slot_of_thread;
    if (own < bands_ && !claimed_[size_t(own)].exchange(true)) run_one(own);
    for (int32_t b = next_.fetch_add(1); b < bands_; b = next_.fetch_add(1))
      if (b >= max_painters || !claimed_[size_t(b)].exchange(true)) run_one(b);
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
  int32_t bands_ = 0;
  std::atomic<int32_t> next_{0};
  std::atomic<bool> claimed_[max_painters] = {};  // bands 0..max_painters-1: taken
  std::atomic<int32_t> pending_{0};               // woken workers that have not finished this round
  std::atomic<bool> stop_{false};
  std::mutex failed_mutex_;
  std::exception_ptr failed_;  // the first exception a job threw this round
};

// A child forked after the pool started has none of its threads: it runs its bands itself.
std::atomic<bool> in_forked_child{false};

band_pool& pool() {
  [[maybe_unused]] static const int watched = ::pthread_atfork(nullptr, nullptr, [] { in_forked_child.store(true); });
  static band_pool p(std::clamp(core_count(allowed_core_numbers()), 1, max_painters) - 1);
  return p;
}

}  // namespace

int32_t band_threads_for_(const core_readings_& r) {
  const int32_t cores = std::max(1, r.allowed > 0 ? r.allowed : r.online);
  const int32_t allowed = std::min(cores, max_painters);
  if (allowed <= 1) return 1;
  const double mine = double(cores), online = double(std::max(1, r.online));
  double free = mine;
  // The tasks running now are spread over every online core; those on ours take their share.
  if (r.others_running >= 0) free = mine - double(r.others_running) * std::min(1.0, mine / online);
  // The cores' own counters tell where the others ran lately: a busy program held to one of our
  // cores takes it whole, not its share. The lower of the two stands.
  if (r.left_free >= 0) free = std::min(free, r.left_free);
  return std::clamp(int32_t(std::lround(free)), 1, allowed);
}

int32_t paint_threads_for_(const core_readings_& r, int64_t objects) {
  if (objects < large_repaint_objects_) return band_threads_for_(r);
  return std::clamp(r.allowed > 0 ? r.allowed : r.online, 1, max_painters);
}

namespace {

// The cores online, counted once: reading them opens a file.
int32_t online_cores() {
  static const int32_t online = int32_t(std::clamp<long>(sysconf(_SC_NPROCESSORS_ONLN), 1, 1 << 20));
  return online;
}

}  // namespace

int32_t band_threads_() {
  // The affinity is asked each time: the process may be moved to other cores while it runs.
  const std::vector<int32_t> numbers = allowed_core_numbers();
  core_readings_ r{core_count(numbers), online_cores(), -1, -1};
  if (std::min(r.allowed, max_painters) <= 1) return 1;  // nothing to read
  r.others_running = others_running();
  if (!numbers.empty()) r.left_free = cores_left_free(numbers);
  return band_threads_for_(r);
}

int32_t paint_threads_(int64_t objects) {
  if (objects < large_repaint_objects_) return band_threads_();
  cpu_set_t set;
  CPU_ZERO(&set);
  const int32_t allowed = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
  return paint_threads_for_({allowed, allowed > 0 ? allowed : core_count({}), -1, -1}, objects);
}

int32_t band_slot_() { return slot_of_thread; }

void run_bands_(int32_t bands, const std::function<void(int32_t)>& job, int32_t threads) {
  if (bands <= 0) return;
  if (threads <= 0) threads = band_threads_();
  int32_t helpers = in_forked_child.load() ? 0 : std::min(threads - 1, bands - 1);
  if (helpers > 0) helpers = std::min(helpers, pool().size());  // the pool starts at its first use
  if (helpers <= 0) {
    for (int32_t b = 0; b < bands; ++b) job(b);
    return;
  }
  pool().run(bands, helpers, job);
}
