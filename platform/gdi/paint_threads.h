// How many threads a repaint paints its bands with. A band is painted by one thread with a
// device context of its own clipped to the band's rows (dc_::start_band_), so the threads never
// write the same pixel and every band sees its objects in their order.
#pragma once
#include <cstdint>

#include "platform/core/worker_pool.h"

// Objects from which a repaint is large: over in tens of milliseconds or more on one thread.
constexpr int64_t large_repaint_objects_ = 100000;

// Threads a repaint of `objects` objects paints with. A large one: every core the process may
// run on, at most 8, whatever other programs take of them, as each thread gets its share of a
// busy core; but one thread where the bands cannot gain, on two cores of which another program
// keeps one busy (its band would take as long as one thread on the free core). A smaller one
// takes only the cores others leave free (pool_threads_for_): on a busy core, waking a thread
// can take as long as its whole band.
int32_t paint_threads_for_(const core_readings_& r, int64_t objects);
// The same from readings taken now (the load only for a smaller repaint).
int32_t paint_threads_(int64_t objects);
