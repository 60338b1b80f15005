// Free cores from two readings of /proc/stat's per-core counters.
#include "platform/gdi/core_load.h"

#include <algorithm>

namespace {

// The next whole number in text from at, skipping blanks; false at the line's end.
bool next_number(std::string_view text, size_t& at, uint64_t& out) {
  while (at < text.size() && text[at] == ' ') ++at;
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
  out = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) out = out * 10 + uint64_t(text[at] - '0');
  return true;
}

}  // namespace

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
