// A large save's records made in blocks on several threads reach the file in their order.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/file/ordered_blocks.h"

namespace {

// Each record is its number as four bytes; the hand checks the blocks come on without a gap.
struct record_sink {
  int64_t next = 1;
  bool in_order = true;
  int32_t blocks = 0, refuse_at = 0;  // refuse_at: the block the hand refuses (1-based; 0 none)
  bool take(byte_writer_& bw) {
    if (++blocks == refuse_at) return false;
    const std::string_view d = bw.data();
    for (size_t at = 0; at + 4 <= d.size(); at += 4) {
      int32_t v = 0;
      std::memcpy(&v, d.data() + at, 4);
      in_order = in_order && v == next;
      ++next;
    }
    return true;
  }
};

void put_records(int64_t lo, int64_t hi, byte_writer_& bw) {
  for (int64_t i = lo; i <= hi; ++i) bw.put<int32_t>(int32_t(i));
}

// The first block held back: the other threads go on making the blocks after it (no thread waits
// for a whole batch), but hold no more than four blocks per thread, and everything comes on in
// its order once the first is made.
TEST(OrderedBlocks, ASlowBlockHoldsBackOnlyItselfAndAFewBlocksAhead) {
  constexpr int32_t threads = 3;
  constexpr int64_t total = 400000;  // about a hundred blocks
  std::atomic<int32_t> made_ahead{0}, most_ahead{0};
  std::atomic<int64_t> handed{0};
  record_sink sink;
  const auto r = make_blocks_in_order_(
      total, threads,
      [&](int64_t lo, int64_t hi, byte_writer_& bw) {
        if (lo == 1) {
          // Held until the others have made all they may ahead of it, and a moment longer, in
          // which they must not make more.
          const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
          while (made_ahead.load() < 4 * threads - 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } else {
          const int32_t ahead = handed.load() == 0 ? made_ahead.fetch_add(1) + 1 : 0;
          int32_t most = most_ahead.load();
          while (ahead > most && !most_ahead.compare_exchange_weak(most, ahead)) {
          }
        }
        put_records(lo, hi, bw);
      },
      [&](byte_writer_& bw) {
        handed.store(1);
        return sink.take(bw);
      },
      [](int64_t) {});
  EXPECT_EQ(r.handed, total);
  EXPECT_FALSE(r.refused);
  EXPECT_FALSE(r.thrown);
  EXPECT_TRUE(sink.in_order);
  EXPECT_EQ(sink.next, total + 1);
  EXPECT_EQ(most_ahead.load(), 4 * threads - 1);
}

// A thread out of memory stops the others; what went on is whole and in order and the caller
// makes the rest. A hand that refuses ends the save; anything else thrown reaches the caller.
TEST(OrderedBlocks, FailuresStopTheBlocksWhereTheyStand) {
  constexpr int64_t total = 100000, fail_at = 60000;
  const struct {
    const char* name;
    int32_t threads;
    int kind;  // 0 out of memory at fail_at, 1 the hand refuses its 3rd block, 2 a logic error
  } cases[] = {{"one thread out of memory", 1, 0}, {"out of memory", 4, 0}, {"refused", 4, 1}, {"thrown", 4, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    record_sink sink;
    sink.refuse_at = c.kind == 1 ? 3 : 0;
    const auto r = make_blocks_in_order_(
        total, c.threads,
        [&](int64_t lo, int64_t hi, byte_writer_& bw) {
          if (lo <= fail_at && fail_at <= hi) {
            if (c.kind == 0) throw std::bad_alloc();
            if (c.kind == 2) throw std::logic_error("no");
          }
          put_records(lo, hi, bw);
        },
        [&](byte_writer_& bw) { return sink.take(bw); }, [](int64_t) {});
    EXPECT_TRUE(sink.in_order);
    EXPECT_EQ(r.handed, sink.next - 1);
    EXPECT_EQ(r.refused, c.kind == 1);
    EXPECT_EQ(bool(r.thrown), c.kind == 2);
    if (c.kind == 1) {
      EXPECT_EQ(sink.blocks, 3);
    } else {
      EXPECT_LT(r.handed, fail_at);
      EXPECT_GT(r.handed, 0);
    }
  }
}

}  // namespace
