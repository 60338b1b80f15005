// A press on the floating tool panel acts on the panel, whatever window the pointer was seen in
// last: a pen, a touch screen or a quick hand puts the pointer on the panel and presses at once,
// while the drawing view still follows the pointer it last saw. Nothing is drawn under the panel.
// On an X server the pointer also goes the device's road: the server sends the events where a
// device's go.
#include <string>

#include "session_steps.h"
#include "support/wait_for.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

namespace {

class panel_press_session : public session_steps {
 protected:
  void start_in(int32_t state) {
    save_setting_("kalvinor.zaz", "windows\\MDI", "WinState", std::to_string(state));
    start("1");
    const show_state_ want = state == 2 ? show_state_::maximized : show_state_::normal;
    ASSERT_TRUE(wait_for_([&] { return mdi->form().state_() == want; }));
    engine().view_snap2grid_(false_);
    engine().view_snap2points_(false_);
  }
  // The floating panel dragged over the drawing view; the screen point of the check box of its
  // item with this key, where the screen shows it (x -1 when it does not).
  pixel_point_ panel_check_over_the_view(const std::string& key) {
    wait_for_([&] { return mdi->panel_window() && mdi->panel_window()->visible_(); });
    window_* panel = mdi->panel_window();
    if (!panel) return {-1, -1};
    window_* top = panel;
    while (top->kind_() == window_kind_::child && top->parent_()) top = top->parent_();
    if (top == &mdi->form()) return {-1, -1};  // docked
    const pixel_rect_ v = mdi->client().window_rect_();
    top->move_to_(v.left + 40, v.top + 40);
    wait_for_([&] { return top->window_rect_().left == v.left + 40; });
    wait_placed(*top);
    xcpanelbox_& box = mdi->panel();
    box.refresh_();
    const panel_item_rec_& it = box.item_(box.key2id_(key));
    // A busy compositing manager may take seconds to show the moved panel there.
    const pixel_point_ p =
        wait_until_under(*panel, {it.painted_x + 4, it.painted_y + it.painted_h / 2}, window_system_patience_ms_);
    return window_at_(p.x, p.y) == panel ? p : pixel_point_{-1, -1};
  }
};

TEST_F(panel_press_session, a_press_on_the_tool_panel_as_the_pointer_arrives_acts_there_and_draws_nothing) {
  struct road {
    const char* name;
    bool (*send)(mouse_type_, int32_t, int32_t, int32_t);
  };
  const road roads[] = {
      {"the platform's events",
       [](mouse_type_ t, int32_t x, int32_t y, int32_t b) { return inject_mouse_(t, x, y, b); }},
      {"the X server's pointer", inject_x_pointer_},
  };
  for (const road& r : roads) {
    if (r.send == inject_x_pointer_ && platform_name_() != "xcb") continue;
    for (int32_t state : {0, 2}) {
      SCOPED_TRACE(std::string(r.name) + (state == 2 ? ", maximised" : ", normal"));
      start_in(state);
      mdi->gocmd_("line");
      settle();
      const pixel_point_ check = panel_check_over_the_view("AD_LENGTH");
      ASSERT_GE(check.x, 0) << "the tool panel's length box does not show over the drawing";
      const int32_t id = mdi->panel().key2id_("AD_LENGTH");
      ASSERT_EQ(mdi->panel().item_(id).checked, false_);
      click_at(10, 10);
      ASSERT_EQ(mdi->ds_tn_(), 1);
      // The pointer crosses the drawing towards the panel; the view follows it.
      const pixel_point_ near{check.x - 30, check.y};
      ASSERT_TRUE(r.send(mouse_type_::move, near.x, near.y, 0));
      ASSERT_TRUE(wait_for_([&] { return mdi->client().has_capture_(); }));
      // The pen lands on the panel's box and presses at once.
      ASSERT_TRUE(r.send(mouse_type_::down, check.x, check.y, button_left_));
      ASSERT_TRUE(r.send(mouse_type_::up, check.x, check.y, button_left_));
      wait_for_([&] { return mdi->panel().item_(id).checked == true_ || live_of_type(ot_line_) > 0; });
      settle();
      EXPECT_EQ(live_of_type(ot_line_), 0) << "a line was drawn to the panel";
      EXPECT_EQ(mdi->ds_tn_(), 1);
      EXPECT_EQ(mdi->panel().item_(id).checked, true_) << "the press did not reach the panel's box";
      quit();
    }
  }
}

}  // namespace
