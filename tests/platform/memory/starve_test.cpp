// The heap budget of a starved process: only bytes counted against it come back to it.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>

#include "fixtures/starve.h"

namespace {

// Whether a block of n bytes can be had now (given back at once).
bool can_take(size_t n) {
  void* p = ::operator new(n, std::nothrow);
  ::operator delete(p);
  return p != nullptr;
}

TEST(starve, only_blocks_counted_in_this_starving_give_room_back) {
  const std::string report = in_child_([] {
    constexpr size_t room = size_t(1) << 20;
    void* before = ::operator new(8 * room);  // taken before the budget began
    starve_(room, false);
    ::operator delete(before);
    if (can_take(2 * room)) return std::string("a block taken before the budget raised it");
    void* counted = ::operator new(room * 3 / 4);
    if (can_take(room / 2)) return std::string("a counted block was not held against the budget");
    ::operator delete(counted);
    if (!can_take(room * 3 / 4)) return std::string("a counted block gave nothing back");
    counted = ::operator new(room * 3 / 4);
    starve_(room, false);  // a new budget: what the last one counted is not its own
    ::operator delete(counted);
    if (can_take(2 * room)) return std::string("a block of an earlier budget raised this one");
    feed_();
    return std::string();
  });
  EXPECT_EQ(report, "");
}

}  // namespace
