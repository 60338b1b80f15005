// A large save's object records made in blocks on several threads and handed on in their order.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>

#include "platform/core/binary_io.h"

struct ordered_blocks_result_ {
  int64_t handed = 0;         // records 1..handed went on, in their order
  bool refused = false;       // the hand refused a block: the save has failed
  std::exception_ptr thrown;  // what the hand threw, to be thrown again on the caller
};

// Makes records 1..total in blocks (make(lo, hi, writer) appends records lo..hi) on up to
// `threads` threads, the caller's included, each thread taking the next block as it is done
// with one, and hands every block on as soon as it and all before it are made (under one lock,
// so hand sees them one at a time and in order). There is no wait between batches, so a thread
// slow to wake or shared with another program holds back only its own block. Threads stay
// within a few blocks per thread of the oldest block not yet handed on, so a large drawing is
// never held whole in memory. report(records handed) is called on the caller's thread only,
// from inside the threads' job: it must not start work on those threads itself (a repaint).
// When a thread runs out of memory the others stop and the result says how far the records
// went on: the caller makes the rest itself.
ordered_blocks_result_ make_blocks_in_order_(int64_t total, int32_t threads,
                                             const std::function<void(int64_t, int64_t, byte_writer_&)>& make,
                                             const std::function<bool(byte_writer_&)>& hand,
                                             const std::function<void(int64_t)>& report);
