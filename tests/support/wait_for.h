// Waiting for what the window system reports (a window's state, place, stacking, activation):
// events run until the condition holds or the time is up. The time is read from the clock, not
// counted in turns of the loop, which arriving events cut short; under load a window manager
// may take seconds to map, place or activate a window.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/window/event_loop.h"
#include "platform/window/window.h"

// How long a session waits for the window system before it takes the answer as no.
inline constexpr int32_t window_system_patience_ms_ = 20000;

// True once cond holds; false when it still fails after max_ms. cond is asked once a turn, so
// it may act (a click that lands only once the window shows).
inline bool wait_for_(const std::function<bool()>& cond, int32_t max_ms = window_system_patience_ms_) {
  const int64_t end = monotonic_ms_() + max_ms;
  while (!cond()) {
    if (monotonic_ms_() >= end) return false;
    wait_events_(10);
  }
  return true;
}

// Lets events run until value() has stayed the same for quiet_ms (a window manager places and
// frames a window in several steps), or max_ms have passed.
template <typename F>
void wait_steady_(F value, int32_t quiet_ms = 200, int32_t max_ms = window_system_patience_ms_) {
  const int64_t start = monotonic_ms_();
  auto last = value();
  int64_t since = start;
  while (monotonic_ms_() - since < quiet_ms && monotonic_ms_() - start < max_ms) {
    wait_events_(10);
    auto now = value();
    if (!(now == last)) since = monotonic_ms_();
    last = now;
  }
}

// Runs act on the first active modal window other than other, from inside the modal loop that
// shows it (the caller's next call opens the window and blocks in that loop). The passes are
// timed by the clock, as a command may first wait for the window system. When the time is up, a
// modal window that came up without becoming active is hidden, so its loop ends and the caller's
// check fails instead of the test hanging.
inline void when_modal_(std::function<void(window_&)> act, const window_* other = nullptr,
                        int64_t until = monotonic_ms_() + window_system_patience_ms_) {
  post_task_([act = std::move(act), other, until]() mutable {
    window_* w = active_window_();
    if (w && w != other && w->is_modal_()) return act(*w);
    if (monotonic_ms_() < until) return when_modal_(std::move(act), other, until);
    if (window_* m = modal_window_(); m && m != other) m->hide_();
  });
}
