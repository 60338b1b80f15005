// The threads of a banded repaint.
#include "platform/gdi/paint_threads.h"

#include <algorithm>

int32_t paint_threads_for_(const core_readings_& r, int64_t objects) {
  if (objects < large_repaint_objects_) return pool_threads_for_(r);
  return std::clamp(r.allowed > 0 ? r.allowed : r.online, 1, max_pool_threads_);
}

int32_t paint_threads_(int64_t objects) {
  if (objects < large_repaint_objects_) return pool_threads_();
  const int32_t cores = usable_cores_();
  return paint_threads_for_({cores, cores, -1, -1}, objects);
}
