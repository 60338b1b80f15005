// A long operation behind the work box hands the engine's break procedure back however it ends.
#include "dialogs/common/long_work.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "engine/zaz_class.h"
#include "platform/window/event_loop.h"
#include "platform/window/window.h"

namespace {

TEST(long_work_test, the_break_procedure_comes_back_when_the_work_runs_out_of_memory) {
  ensure_application_();
  zaz_class_ e;
  int own_calls = 0;
  e.calls.break_proc = [&] { ++own_calls; };
  bool box_was_in_place = false;
  EXPECT_THROW(run_long_work_(e, nullptr, "work",
                              [&] {
                                e.calls.break_proc();  // the box's procedure while the work runs
                                box_was_in_place = own_calls == 0;
                                throw std::bad_alloc();
                              }),
               std::bad_alloc);
  EXPECT_TRUE(box_was_in_place);
  ASSERT_TRUE(e.calls.break_proc);
  e.calls.break_proc();  // the engine's own again, not the gone box's
  EXPECT_EQ(own_calls, 1);
}

// However a long operation ends, the progress it showed goes from the status bar.
TEST(long_work_test, the_progress_goes_however_the_work_ends) {
  ensure_application_();
  struct case_ {
    const char* end;
    int32_t work_end;
    bool throws;
  };
  const case_ cases[] = {{"done", work_done_, false},
                         {"stopped", work_stopped_, false},
                         {"refused", work_refused_, false},
                         {"out of memory", work_done_, true}};
  for (const case_& c : cases) {
    SCOPED_TRACE(c.end);
    zaz_class_ e;
    std::vector<int32_t> shown;
    e.progress_function_([&] { shown.push_back(e.progress_()); });
    auto work = [&] {
      e.progress_refresh_(40);
      e.host.work_end = c.work_end;
      if (c.throws) throw std::bad_alloc();
    };
    if (c.throws)
      EXPECT_THROW(run_long_work_(e, nullptr, "work", work), std::bad_alloc);
    else
      EXPECT_EQ(run_long_work_(e, nullptr, "work", work), c.work_end);
    EXPECT_EQ(shown, (std::vector<int32_t>{40, -1}));
    EXPECT_EQ(e.progress_(), -1);
  }
}

// A window kept from input while a command runs gets it back when the command runs out of
// memory, and at end() before that.
TEST(long_work_test, a_disabled_window_is_enabled_again_however_the_command_ends) {
  ensure_application_();
  std::unique_ptr<window_> w = create_window_(window_options_{});
  EXPECT_THROW(
      {
        const disabled_while_ off(*w);
        EXPECT_FALSE(w->enabled_());
        throw std::bad_alloc();
      },
      std::bad_alloc);
  EXPECT_TRUE(w->enabled_());
  disabled_while_ off(*w);
  off.end();
  EXPECT_TRUE(w->enabled_());
}

}  // namespace
