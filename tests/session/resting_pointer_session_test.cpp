// The pointer resting on the classic interface costs nothing: while it lies still over a toolbar
// button, a menu title or the command box, no timer of the program keeps ticking (the hot look
// is dropped when the platform reports that the pointer left). Counted in timer ticks over a
// fixed number of event-loop turns, not in time.
#include "interface_fixture.h"
#include "platform/window/timer_count.h"

namespace {

class resting_pointer_session : public session_steps {
 protected:
  void SetUp() override {
    session_steps::SetUp();
    start("1");
  }
  // The middle of the first visible slot that holds the button with the key, on the screen.
  bool slot_middle(const std::string& key, pixel_point_& at) {
    xdocktb_& tb = *mdi->docktb();
    const int32_t id = tb.key2id_(key);
    for (int32_t t = 1; t <= tb.tbcount_(); ++t) {
      window_* w = tb.tool_window_(t);
      if (!w || tb.tbvisible_(t) != true_) continue;
      tb.refresh(t);  // lays the slots out where they are painted now
      for (int32_t i = 1; i <= tb.toolbars[size_t(t)].slot_count; ++i) {
        const dock_button_slot_rec_& s = tb.toolbars[size_t(t)].slots[size_t(i)];
        if (tb.slot_button_id_(t, i) != id || s.width <= 0 || s.height <= 0) continue;
        at = wait_until_under(*w, {s.x + s.width / 2, s.y + s.height / 2});
        if (window_at_(at.x, at.y) == w) return true;
      }
    }
    return false;
  }
  // Timer ticks run while the event loop turns a fixed number of times.
  static int64_t ticks_over_turns(int32_t turns) {
    const int64_t before = timer_ticks_run_();
    for (int32_t i = 0; i < turns; ++i) wait_events_(2);
    return timer_ticks_run_() - before;
  }
};

TEST_F(resting_pointer_session, no_timer_ticks_while_the_pointer_rests_on_a_toolbar) {
  ASSERT_TRUE(bring_forward(mdi->form()));
  for (const char* key : {"LINE", "FILE", "CMD"}) {
    SCOPED_TRACE(key);
    pixel_point_ p{};
    ASSERT_TRUE(slot_middle(key, p));
    // The pointer comes to the place and stays there: what it sets going may finish, then
    // nothing more may run however long it rests.
    park_pointer_(p.x - 1, p.y);
    park_pointer_(p.x, p.y);
    ticks_over_turns(20);
    EXPECT_EQ(ticks_over_turns(100), 0);
    EXPECT_EQ(ticks_over_turns(200), 0);
  }
}

}  // namespace
