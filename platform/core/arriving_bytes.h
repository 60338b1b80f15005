// A file's bytes read in pieces while threads already use the first of them: a large open
// checks and lays down the records of the pieces in, while the threads with nothing to lay yet
// read the next ones. Only the bytes before ready() may be read; they never change once there.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

class arriving_bytes_ {
 public:
  // Copies bytes at..end-1 of the source to dst + at and answers where it stopped: end, or
  // short of it where the source ended first. Called from several threads at once.
  using fill_ = std::function<size_t(char* dst, size_t at, size_t end)>;

  // Storage for `size` bytes, not cleared (throws std::bad_alloc), read in pieces of
  // `piece_bytes`, the first of `first_bytes` (0: of piece_bytes too); nothing is read yet.
  arriving_bytes_(size_t size, size_t piece_bytes, fill_ fill, size_t first_bytes = 0);
  arriving_bytes_(const arriving_bytes_&) = delete;
  arriving_bytes_& operator=(const arriving_bytes_&) = delete;

  // The whole storage; only its first ready() bytes are read.
  std::string_view view() const { return {bytes_.get(), size_}; }
  char* data() { return bytes_.get(); }
  size_t ready() const { return ready_.load(std::memory_order_acquire); }
  // Every byte is read, or the source ended before its size: ready() moves no more.
  bool ended() const { return ended_.load(std::memory_order_acquire); }
  bool cut_short() const { return ended() && ready() < size_; }

  // Reads the first piece no thread has taken; false when every piece is taken.
  bool take_piece();
  // Returns once ready() has passed `at` or the reading has ended, taking pieces meanwhile
  // while any are left.
  void wait_beyond(size_t at);
  // Every byte read; false when the source ended before its size.
  bool read_all();

 private:
  void piece_done(size_t k, size_t stop);
  size_t piece_start(size_t k) const { return k == 0 ? 0 : std::min(size_, first_ + (k - 1) * piece_bytes_); }

  std::unique_ptr<char[]> bytes_;
  size_t size_, piece_bytes_, first_, pieces_;
  fill_ source_;
  std::atomic<size_t> taken_{0};
  std::atomic<size_t> ready_{0};
  std::atomic<bool> ended_{false};
  std::atomic<uint32_t> changes_{0};  // waited on: moves whenever ready_ or ended_ do
  std::mutex mutex_;
  std::vector<size_t> stops_;  // under mutex_: where each piece's read stopped, or npos
  size_t next_ = 0;            // under mutex_: the first piece not yet in ready_
};
