// How busy the cores a process may run on are: the cores it may use, the tasks the system runs
// now (/proc/loadavg) and how much of our cores the rest of the system left free, from two
// readings of the kernel's per-core time counters (/proc/stat). A busy program held to one of
// our cores shows in the counters, where the system-wide count of running tasks cannot say on
// which cores they run.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// What a thread count is chosen from: the cores this process may run on (its affinity; 0 when
// the system does not say), the cores online, the tasks other than the caller that the system
// runs at this moment (/proc/loadavg; -1: unknown), and the cores of ours the cores' counters
// (/proc/stat) show others left free since an earlier reading (negative: unknown).
struct core_readings_ {
  int32_t allowed = 0, online = 1, others_running = -1;
  double left_free = -1;
};

// The readings taken now (the affinity unknown: all the machine's cores); with one core to run
// on, the load is not read. Some microseconds: ask once per job. The affinity is asked each
// time: the process may be moved to other cores while it runs.
core_readings_ core_readings_now_();

// The cores this process may run on; all the machine has when the system does not say.
int32_t usable_cores_();

// Per core (by its number), the clock ticks spent busy and in all since boot; a core without a
// line has total 0.
struct core_ticks_ {
  std::vector<uint64_t> busy, total;
};

// Reads the "cpuN" lines of /proc/stat's text; false when there is none.
bool parse_core_ticks_(std::string_view stat_text, core_ticks_& out);

// The cores among `cores` that others left free between the readings `before` and `after`,
// `wall_s` seconds apart, while this process used `own_s` seconds of processor time (on those
// cores: the affinity holds every thread): their count less the time others kept them busy. A
// negative result when the readings cannot tell (no time between them, a core missing).
double free_cores_(const core_ticks_& before, const core_ticks_& after, const std::vector<int32_t>& cores, double own_s,
                   double wall_s, double ticks_per_s);
