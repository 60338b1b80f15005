// Painting one surface in horizontal bands on several threads. Each band is painted by one
// thread with a device context of its own clipped to the band's rows, so the threads never
// write the same pixel and every band sees its objects in their order. The same threads walk a
// repaint's records in slices and make a large save's records in blocks.
#pragma once
#include <cstdint>
#include <functional>

// The most threads a banded job runs on, the caller's included.
constexpr int32_t max_band_threads_ = 8;

// What a thread count is chosen from: the cores this process may run on (its affinity; 0 when
// the system does not say), the cores online, the tasks other than the caller that the system
// runs at this moment (/proc/loadavg; -1: unknown), and the cores of ours the cores' counters
// (/proc/stat) show others left free since an earlier reading (negative: unknown).
struct core_readings_ {
  int32_t allowed = 0, online = 1, others_running = -1;
  double left_free = -1;
};

// Threads worth giving a job that takes more processor time the more threads share it (the
// open's and the save's): the cores this process may run on less what other programs take of
// them, at most 8; at least 1. What they take is the larger of two guesses: the cores' share of
// the tasks running now, and what the counters show.
int32_t band_threads_for_(const core_readings_& r);
// The same from readings taken now. Some microseconds: ask once per job.
int32_t band_threads_();

// Objects from which a repaint is large: over in tens of milliseconds or more on one thread.
constexpr int64_t large_repaint_objects_ = 100000;

// Threads a repaint of `objects` objects paints with. A large one: every core the process may
// run on, at most 8, whatever other programs take of them; its bands cost no more processor time
// than one thread, and each thread gets its share of a busy core. A smaller one takes only the
// cores others leave free (band_threads_for_): on a busy core, waking a thread can take as long
// as its whole band.
int32_t paint_threads_for_(const core_readings_& r, int64_t objects);
// The same from readings taken now (the load only for a smaller repaint).
int32_t paint_threads_(int64_t objects);

// Runs job(band) for every band 0..bands-1, spread over at most `threads` threads (the calling
// one included; 0: band_threads_()), and returns when all are done. Only the workers needed are
// woken. Band t goes first to thread t (see band_slot_); a thread done with its own takes the
// next band no thread has taken. When a job throws, the others still run and the first
// exception is thrown again on the caller. One caller at a time: repaints and saves run on the
// interface thread.
void run_bands_(int32_t bands, const std::function<void(int32_t)>& job, int32_t threads = 0);

// The thread running the current job: 0 the caller, 1 to max_band_threads_ - 1 the workers,
// each the same thread from one run to the next. Threads can differ in speed (a core shared
// with another program, a slower core): a caller that measures each one can size its bands.
int32_t band_slot_();
