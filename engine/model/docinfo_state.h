// Document information and the engine's side of the host's calls: the progress value, the break
// and stop flags and how a long operation went.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/core/types.h"

struct docinfo_state_ {
  std::string title, description, author;
  std::string password_stored;  // two lower-case hex digits per Windows-1250 byte
};

// How a long operation ended: done, stopped at the host's request, or refused (the drawing could
// not hold what it would make). The last two leave the drawing as the operation found it.
inline constexpr int32_t work_done_ = 0;
inline constexpr int32_t work_stopped_ = 1;
inline constexpr int32_t work_refused_ = 2;

struct host_state_ {
  int32_t progress_value = 0;  // 0 start, 1..100 percent, -1 finished
  flag16_ break_flag = false_;
  // A long operation's way out: the host sets the stop flag (on Esc or Cancel); the operation
  // reads it between its steps and, when set, ends with the drawing as it found it.
  flag16_ stop_flag = false_;
  int32_t work_end = 0;      // how the last long operation ended: work_done_, work_stopped_, work_refused_
  int32_t work_percent = 0;  // how far the running one has come, 0..100, for a box beside the status bar
  std::chrono::steady_clock::time_point next_poll{};
  // How often a long operation lets the host in; 0 lets it in between every two steps, so that a
  // test can stop one at a step of its choosing whatever the machine's speed.
  std::chrono::milliseconds poll_every{50};
};
