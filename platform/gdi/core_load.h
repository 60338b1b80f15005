// How much of the cores a process may run on the rest of the system left free, from two
// readings of the kernel's per-core time counters (/proc/stat). A busy program held to one of
// our cores shows there, where the system-wide count of running tasks cannot say on which cores
// they run.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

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
