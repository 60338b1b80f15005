// Painting one surface in horizontal bands on several threads. Each band is painted by one
// thread with a device context of its own clipped to the band's rows, so the threads never
// write the same pixel and every band sees its objects in their order.
#pragma once
#include <cstdint>
#include <functional>

// Threads that paint bands, the caller's included; at least 1. Workers start at the first
// call that needs them and stay for the program's life.
int32_t band_threads_();

// Runs job(band) for every band 0..bands-1, spread over the workers and the calling thread,
// and returns when all are done. One caller at a time: repaints run on the interface thread.
void run_bands_(int32_t bands, const std::function<void(int32_t)>& job);
