// The save's blocks made on the pool's threads, each taking the next block as it is done, and
// handed to the writer in the file's order.
#include "engine/file/ordered_blocks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <vector>

#include "platform/core/worker_pool.h"

namespace {

// The first blocks are small, so the writing starts early; each round of one block per thread
// doubles them up to their full size.
constexpr int64_t kFirstBlockRecords = 512, kMostBlockRecords = 4096;
// How many blocks per thread may be made ahead of the oldest one not handed on.
constexpr size_t kBlocksAheadPerThread = 4;
// A few huge records do not set the room of all.
constexpr size_t kMostRoom = size_t(4) << 20;

// Block k holds records firsts[k] .. firsts[k + 1] - 1.
std::vector<int64_t> block_firsts(int64_t total, int32_t threads) {
  std::vector<int64_t> firsts;
  int64_t size = kFirstBlockRecords;
  for (int64_t first = 1, k = 0; first <= total; first += size, ++k) {
    if (k > 0 && k % threads == 0) size = std::min(size * 2, kMostBlockRecords);
    firsts.push_back(first);
  }
  firsts.push_back(total + 1);
  return firsts;
}

struct shared_blocks {
  std::mutex mutex;
  std::condition_variable moved_on;
  // Under mutex.
  std::vector<byte_writer_> made;
  std::vector<char> ready;
  size_t next_claim = 0, next_hand = 0;
  bool stop = false, refused = false;
  std::exception_ptr thrown;
  // Bytes per record of the blocks made so far, for the next blocks' room (a guess: relaxed).
  std::atomic<double> bytes_per_record{0};
  std::atomic<int64_t> handed{0};
};

}  // namespace

ordered_blocks_result_ make_blocks_in_order_(int64_t total, int32_t threads,
                                             const std::function<void(int64_t, int64_t, byte_writer_&)>& make,
                                             const std::function<bool(byte_writer_&)>& hand,
                                             const std::function<void(int64_t)>& report) {
  ordered_blocks_result_ result;
  std::vector<int64_t> firsts;
  shared_blocks s;
  try {
    firsts = block_firsts(total, std::max(threads, 1));
    s.made.resize(firsts.size() - 1);
    s.ready.resize(firsts.size() - 1);
  } catch (const std::bad_alloc&) {
    return result;  // no room to keep the blocks apart: all on the caller
  }
  const size_t blocks = firsts.size() - 1;
  const size_t ahead = kBlocksAheadPerThread * size_t(std::max(threads, 1));

  // Hands on the blocks that are next in order; called with the lock held.
  auto hand_ready = [&] {
    const size_t was = s.next_hand;
    while (!s.stop && s.next_hand < blocks && s.ready[s.next_hand]) {
      byte_writer_ bw = std::move(s.made[s.next_hand]);
      try {
        if (!hand(bw)) s.stop = s.refused = true;
      } catch (...) {
        if (!s.thrown) s.thrown = std::current_exception();
        s.stop = true;
      }
      if (s.stop) break;
      s.handed.store(firsts[s.next_hand + 1] - 1, std::memory_order_relaxed);
      ++s.next_hand;
    }
    if (s.next_hand != was || s.stop) s.moved_on.notify_all();
  };

  // A thread that cannot make its block stops the others rather than have them wait for it.
  auto stop_all = [&](std::exception_ptr thrown) {
    std::lock_guard lock(s.mutex);
    s.stop = true;
    if (thrown && !s.thrown) s.thrown = thrown;
    s.moved_on.notify_all();
  };
  auto work = [&](int32_t) {
    const bool caller = pool_slot_() == 0;
    for (;;) {
      size_t k = 0;
      {
        std::unique_lock lock(s.mutex);
        s.moved_on.wait(lock, [&] { return s.stop || s.next_claim >= blocks || s.next_claim < s.next_hand + ahead; });
        if (s.stop || s.next_claim >= blocks) return;
        k = s.next_claim++;
      }
      byte_writer_ bw;
      const int64_t lo = firsts[k], hi = firsts[k + 1] - 1;
      try {
        const double per = s.bytes_per_record.load(std::memory_order_relaxed);
        if (per > 0) bw.reserve(std::min(size_t(1.0625 * per * double(hi - lo + 1)), kMostRoom));
        make(lo, hi, bw);
      } catch (const std::bad_alloc&) {
        stop_all(nullptr);  // out of memory: the caller makes the rest
        return;
      } catch (...) {
        stop_all(std::current_exception());
        return;
      }
      s.bytes_per_record.store(double(bw.size()) / double(hi - lo + 1), std::memory_order_relaxed);
      {
        std::lock_guard lock(s.mutex);
        s.made[k] = std::move(bw);
        s.ready[k] = 1;
        hand_ready();
      }
      if (caller) report(s.handed.load(std::memory_order_relaxed));
    }
  };
  try {
    parallel_for_(std::max(threads, 1), work, threads);
  } catch (const std::bad_alloc&) {
    // Memory ran out on the caller's own way (its report): what was handed on stands.
  } catch (const std::system_error&) {
  }
  result.handed = s.next_hand < blocks ? firsts[s.next_hand] - 1 : total;
  result.refused = s.refused;
  result.thrown = s.thrown;
  return result;
}
