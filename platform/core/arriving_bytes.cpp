// The pieces of an arriving file, each read by whichever thread takes it first; ready() moves
// over the pieces read in a row from the start, and a piece the source cut short ends the reading.
#include "platform/core/arriving_bytes.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {
constexpr size_t kUnread = std::string_view::npos;
}

arriving_bytes_::arriving_bytes_(size_t size, size_t piece_bytes, fill_ fill, size_t first_bytes)
    : bytes_(new char[size + 1]),
      size_(size),
      piece_bytes_(std::max<size_t>(piece_bytes, 1)),
      first_(std::min(size, first_bytes > 0 ? first_bytes : piece_bytes_)),
      pieces_(size == 0 ? 0 : 1 + (size - first_ + piece_bytes_ - 1) / piece_bytes_),
      source_(std::move(fill)),
      stops_(pieces_, kUnread) {
  if (pieces_ == 0) ended_.store(true);
}

bool arriving_bytes_::take_piece() {
  if (taken_.load(std::memory_order_relaxed) >= pieces_) return false;
  const size_t k = taken_.fetch_add(1);
  if (k >= pieces_) return false;
  const size_t at = piece_start(k), end = piece_start(k + 1);
  piece_done(k, source_(bytes_.get(), at, end));
  return true;
}

// Moves ready_ over the pieces read in a row from the start; the first one that stopped short
// ends the reading there.
void arriving_bytes_::piece_done(size_t k, size_t stop) {
  {
    std::lock_guard lock(mutex_);
    stops_[k] = stop;
    size_t ready = ready_.load(std::memory_order_relaxed);
    bool ended = false;
    for (; next_ < pieces_ && stops_[next_] != kUnread; ++next_) {
      const size_t end = piece_start(next_ + 1);
      ready = std::min(stops_[next_], end);
      if (ready < end) {
        ended = true;
        break;
      }
    }
    if (next_ == pieces_) ended = true;
    ready_.store(ready, std::memory_order_release);
    if (ended) ended_.store(true, std::memory_order_release);
    changes_.fetch_add(1, std::memory_order_release);
  }
  changes_.notify_all();
}

void arriving_bytes_::wait_beyond(size_t at) {
  for (;;) {
    const uint32_t seen = changes_.load(std::memory_order_acquire);
    if (ready() > at || ended()) return;
    if (!take_piece()) changes_.wait(seen, std::memory_order_acquire);
  }
}

bool arriving_bytes_::read_all() {
  while (!ended()) wait_beyond(size_);
  return !cut_short();
}
