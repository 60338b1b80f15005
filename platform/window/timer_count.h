// How many timer ticks have run: a process-wide count of the on_timer calls of every timer_,
// so that a test can tell whether something keeps a timer going while nothing changes.
#pragma once
#include <cstdint>

int64_t timer_ticks_run_();
