// The load of the cores this process may run on: the readings, and the free cores from two
// readings of /proc/stat's per-core counters.
#include "platform/core/core_load.h"

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <utility>

#include "platform/core/proc_file.h"

namespace {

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

// The per-core lines of /proc/stat (they come first; the rest can be long and is not read).
// The buffer is the caller's, kept from one reading to the next.
bool read_core_ticks(std::string& text, core_ticks_& out) {
  if (text.size() < (size_t(64) << 10)) text.resize(size_t(64) << 10);
  const std::string_view got = read_proc_file_("/proc/stat", text.data(), text.size());
  const size_t lines_end = got.empty() ? std::string_view::npos : got.rfind('\n');
  return parse_core_ticks_(got.substr(0, lines_end == std::string_view::npos ? 0 : lines_end + 1), out);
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
  char room[128];
  const std::string_view t = read_proc_file_("/proc/loadavg", room, sizeof room);
  if (t.empty()) return -1;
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

// The cores online, counted once: reading them opens a file.
int32_t online_cores() {
  static const int32_t online = int32_t(std::clamp<long>(sysconf(_SC_NPROCESSORS_ONLN), 1, 1 << 20));
  return online;
}

// The next whole number in text from at, skipping blanks; false at the line's end.
bool next_number(std::string_view text, size_t& at, uint64_t& out) {
  while (at < text.size() && text[at] == ' ') ++at;
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
  out = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) out = out * 10 + uint64_t(text[at] - '0');
  return true;
}

}  // namespace

core_readings_ core_readings_now_() {
  const std::vector<int32_t> numbers = allowed_core_numbers();
  core_readings_ r{core_count(numbers), online_cores(), -1, -1};
  if (r.allowed <= 1) return r;
  r.others_running = others_running();
  if (!numbers.empty()) r.left_free = cores_left_free(numbers);
  return r;
}

int32_t usable_cores_() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : core_count({});
}

bool parse_core_ticks_(std::string_view text, core_ticks_& out) {
  out.busy.clear();
  out.total.clear();
  constexpr size_t most_cores = 1 << 16;
  for (size_t line = 0; line < text.size();) {
    size_t end = text.find('\n', line);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view l = text.substr(line, end - line);
    line = end + 1;
    // "cpu3 user nice system idle iowait irq softirq steal guest guest_nice"; "cpu " is the sum.
    if (l.size() < 4 || l.substr(0, 3) != "cpu" || l[3] < '0' || l[3] > '9') continue;
    size_t at = 3;
    uint64_t core = 0, v[8] = {};
    if (!next_number(l, at, core) || core >= most_cores) continue;
    int fields = 0;
    while (fields < 8 && next_number(l, at, v[fields])) ++fields;
    if (fields < 4) continue;
    // Guest time is counted in user time already; steal is time the host kept the core.
    uint64_t total = 0;
    for (int i = 0; i < fields; ++i) total += v[i];
    const uint64_t idle = v[3] + v[4];
    if (out.total.size() <= core) out.busy.resize(core + 1), out.total.resize(core + 1);
    out.busy[core] = total - idle;
    out.total[core] = total;
  }
  return !out.total.empty();
}

double free_cores_(const core_ticks_& before, const core_ticks_& after, const std::vector<int32_t>& cores, double own_s,
                   double wall_s, double ticks_per_s) {
  if (cores.empty() || wall_s <= 0 || ticks_per_s <= 0) return -1;
  double busy_s = 0;
  for (const int32_t c : cores) {
    const size_t k = size_t(c);
    if (c < 0 || k >= before.total.size() || k >= after.total.size() || before.total[k] == 0 ||
        after.total[k] < before.total[k] || after.busy[k] < before.busy[k])
      return -1;
    busy_s += double(after.busy[k] - before.busy[k]) / ticks_per_s;
  }
  // What this process used is not taken from it; the counters' coarse ticks can put the others'
  // share a little below nothing.
  const double others = std::max(0.0, busy_s - own_s) / wall_s;
  return std::max(0.0, double(cores.size()) - others);
}
