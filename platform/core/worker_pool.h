// A parallel for on a pool of worker threads started once: the caller hands a job of numbered
// parts and waits while the workers and it run them. A large repaint paints its bands and walks
// its records in slices on it, a large open reads and lays down its file's pieces, a large save
// makes its records in blocks.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/core_load.h"

// The most threads a job runs on, the caller's included.
constexpr int32_t max_pool_threads_ = 8;

// Threads worth giving a job that takes more processor time the more threads share it (the
// open's and the save's): the cores this process may run on less what other programs take of
// them, at most 8; at least 1. What they take is the larger of two guesses: the cores' share of
// the tasks running now, and what the counters show.
int32_t pool_threads_for_(const core_readings_& r);
// The cores of ours that other programs leave free by the readings, as pool_threads_for_ counts
// them (all of them when nothing is known of the load).
double free_cores_for_(const core_readings_& r);
// The same from readings taken now. Some microseconds: ask once per job.
int32_t pool_threads_();

// Runs job(part) for every part 0..parts-1, spread over at most `threads` threads (the calling
// one included; 0: pool_threads_()), and returns when all are done. Only the workers needed are
// woken. Part t goes first to thread t (see pool_slot_); a thread done with its own takes the
// next part no thread has taken. When a job throws, the others still run and the first
// exception is thrown again on the caller. One caller at a time: repaints, opens and saves run
// on the interface thread.
void parallel_for_(int32_t parts, const std::function<void(int32_t)>& job, int32_t threads = 0);

// The thread running the current job: 0 the caller, 1 to max_pool_threads_ - 1 the workers,
// each the same thread from one run to the next. Threads can differ in speed (a core shared
// with another program, a slower core): a caller that measures each one can size its parts.
int32_t pool_slot_();
