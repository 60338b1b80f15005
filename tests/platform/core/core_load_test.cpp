// The free cores of a process from two readings of the cores' time counters: a busy program
// held to one of our cores takes that core whole, our own work is not counted against us, and
// readings that cannot tell say so.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "platform/core/core_load.h"

namespace {

// A /proc/stat text: the sum line, the cores given (number, user, system and idle ticks; the
// other fields 0), then the interrupt and context-switch lines.
std::string stat_text(std::initializer_list<std::array<uint64_t, 4>> cores) {
  std::string t = "cpu  1 2 3 4 5 6 7 8 0 0\n";
  for (const auto& [core, user, system, idle] : cores)
    t += "cpu" + std::to_string(core) + " " + std::to_string(user) + " 0 " + std::to_string(system) + " " +
         std::to_string(idle) + " 0 0 0 0 0 0\n";
  return t + "intr 123 4 5 6\nctxt 99\n";
}

TEST(core_load, ParsesTheCoresLinesByTheirNumbers) {
  core_ticks_ t;
  ASSERT_TRUE(parse_core_ticks_("cpu  10 0 10 80 0\ncpu0 7 1 2 90 5 1 1 3 4 0\ncpu2 5 0 5 40\nintr 1 2 3\n", t));
  ASSERT_EQ(t.total.size(), 3u);
  // Core 0: user, nice, system, irq, softirq and steal are busy; idle and iowait are not; guest
  // is inside user already.
  EXPECT_EQ(t.total[0], 7u + 1 + 2 + 90 + 5 + 1 + 1 + 3);
  EXPECT_EQ(t.busy[0], 7u + 1 + 2 + 1 + 1 + 3);
  EXPECT_EQ(t.total[1], 0u);  // no line: not online
  EXPECT_EQ(t.total[2], 50u);
  EXPECT_EQ(t.busy[2], 10u);
  EXPECT_FALSE(parse_core_ticks_("intr 1 2 3\nctxt 4\n", t));
  EXPECT_FALSE(parse_core_ticks_("", t));
}

TEST(core_load, OthersBusyTimeOnOurCoresIsWhatTheyTake) {
  // One second at 100 ticks a second between the readings.
  const core_ticks_ before = [] {
    core_ticks_ t;
    parse_core_ticks_(stat_text({{0, 1000, 0, 1000}, {1, 1000, 0, 1000}, {2, 1000, 0, 1000}}), t);
    return t;
  }();
  struct row {
    const char* what;
    std::array<uint64_t, 4> core0, core1, core2;
    double own_s;
    double free;
  };
  const row rows[] = {
      {"all idle", {0, 1000, 0, 1100}, {1, 1000, 0, 1100}, {2, 1000, 0, 1100}, 0, 2},
      {"a busy loop held to core 0", {0, 1100, 0, 1000}, {1, 1000, 0, 1100}, {2, 1000, 0, 1100}, 0, 1},
      {"our own work on both is ours", {0, 1050, 0, 1050}, {1, 1100, 0, 1000}, {2, 1000, 0, 1100}, 1.5, 2},
      {"the loop shares core 0 with us", {0, 1100, 0, 1000}, {1, 1100, 0, 1000}, {2, 1000, 0, 1100}, 1.5, 1.5},
      {"others on both", {0, 1100, 0, 1000}, {1, 1080, 20, 1000}, {2, 1000, 0, 1100}, 0, 0},
      {"a core not ours is not counted", {0, 1000, 0, 1100}, {1, 1000, 0, 1100}, {2, 1100, 0, 1000}, 0, 2},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    core_ticks_ after;
    ASSERT_TRUE(parse_core_ticks_(stat_text({r.core0, r.core1, r.core2}), after));
    EXPECT_DOUBLE_EQ(free_cores_(before, after, {0, 1}, r.own_s, 1.0, 100), r.free);
  }
}

TEST(core_load, ReadingsThatCannotTellGiveNothing) {
  core_ticks_ before, after;
  ASSERT_TRUE(parse_core_ticks_(stat_text({{0, 10, 0, 10}, {1, 10, 0, 10}}), before));
  ASSERT_TRUE(parse_core_ticks_(stat_text({{0, 20, 0, 20}, {1, 20, 0, 20}}), after));
  EXPECT_DOUBLE_EQ(free_cores_(before, after, {0, 1}, 0, 0.2, 100), 1);
  EXPECT_LT(free_cores_(before, after, {0, 1}, 0, 0, 100), 0);    // no time between them
  EXPECT_LT(free_cores_(before, after, {}, 0, 0.2, 100), 0);      // no cores
  EXPECT_LT(free_cores_(before, after, {0, 5}, 0, 0.2, 100), 0);  // a core without a line
  EXPECT_LT(free_cores_(after, before, {0, 1}, 0, 0.2, 100), 0);  // counters that went back
}

}  // namespace
