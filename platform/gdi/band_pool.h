// Painting one surface in horizontal bands on several threads. Each band is painted by one
// thread with a device context of its own clipped to the band's rows, so the threads never
// write the same pixel and every band sees its objects in their order. The same threads walk a
// repaint's records in slices and make a large save's records in blocks.
#pragma once
#include <cstdint>
#include <functional>

// The most threads a banded job runs on, the caller's included.
constexpr int32_t max_band_threads_ = 8;

// Threads worth painting with now, the caller's included: the cores this process may run on
// (its affinity), less what other programs take of them, at most 8; at least 1. What they take
// is the larger of two guesses: the cores' share of the tasks other than the caller that the
// system is running at this moment (/proc/loadavg), and the time the cores' counters
// (/proc/stat) show others kept them busy since an earlier call a quarter of a second or more
// before. Some microseconds: ask once per repaint.
int32_t band_threads_();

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
