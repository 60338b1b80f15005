// The threads of a banded repaint.
#include "platform/gdi/paint_threads.h"

#include <algorithm>

// Bands cost about this much more processor time than one thread (walking each object into
// the bands its rows reach, and the objects crossing a band's edge).
constexpr double band_cost_ = 1.2;

int32_t paint_threads_for_(const core_readings_& r, int64_t objects) {
  if (objects < large_repaint_objects_) return pool_threads_for_(r);
  const int32_t n = std::clamp(r.allowed > 0 ? r.allowed : r.online, 1, max_pool_threads_);
  // The repaint waits for its slowest band, and a band on a core another program keeps busy
  // runs at about half speed; one thread runs at full speed on a free core. Compared in the
  // time of one thread on a free core:
  const double free = free_cores_for_(r);
  const double bands = (free >= n - 0.5 ? 1.0 : 2.0) * band_cost_ / n, one = free >= 0.5 ? 1.0 : 2.0;
  return bands < one ? n : 1;
}

int32_t paint_threads_(int64_t objects) {
  if (objects < large_repaint_objects_) return pool_threads_();
  // From three cores on, the bands win however busy the cores are: the load need not be read.
  const int32_t cores = usable_cores_();
  if (cores >= 3) return paint_threads_for_({cores, cores, -1, -1}, objects);
  return paint_threads_for_(core_readings_now_(), objects);
}
