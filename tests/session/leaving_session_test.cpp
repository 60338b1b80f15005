// Leaving the program with unsaved changes, each way a user has: the frame's close box, the
// "quit" command typed on the command line and the window manager's close request. Each asks
// the save question; Cancel keeps the window and the drawing, No ends the program.
#include "command_box_steps.h"
#include "platform/gdi/surface.h"
#include "platform/input/cursor.h"
#include "platform_dialog_steps.h"
#include "shell/settings.h"
#include "ui/frame/frame_proc.h"
#include "ui/frame/frame_table.h"

namespace {

enum class way_ { close_box, quit_typed, wm_close };

class leaving_session : public command_box_steps {
 protected:
  void leave(way_ how) {
    window_& f = mdi->form();
    switch (how) {
      case way_::close_box: {
        int32_t l = 0, t = 0, r = 0, b = 0;
        caption_button_state_(3, find_frame_index_(f.handle_()), l, t, r, b);
        ASSERT_LT(l, r);
        const pixel_rect_ wr = f.window_rect_();
        const int32_t x = wr.left + (l + r) / 2, y = wr.top + (t + b) / 2;
        inject_mouse_(mouse_type_::move, x - 1, y);
        inject_mouse_(mouse_type_::move, x, y);
        inject_mouse_(mouse_type_::down, x, y, button_left_);
        inject_mouse_(mouse_type_::up, x, y, button_left_);
        break;
      }
      case way_::quit_typed: type_in_box("quit"); break;
      // What the window manager's close (Alt+F4, its own close button) sends the window.
      case way_::wm_close: f.close_(); break;
    }
    // The question comes up once the window system has passed the way out on.
    wait_for_([] { return pending_dialog_replies_() == 0; });
    settle();
  }
};

TEST_F(leaving_session, every_way_out_asks_and_cancel_keeps_window_and_drawing) {
  struct case_ {
    const char* gui;
    way_ how;
    const char* name;
  };
  const case_ cases[] = {{"0", way_::close_box, "ribbon close box"}, {"1", way_::close_box, "classic close box"},
                         {"0", way_::quit_typed, "ribbon quit"},     {"1", way_::quit_typed, "classic quit"},
                         {"0", way_::wm_close, "ribbon wm close"},   {"1", way_::wm_close, "classic wm close"}};
  for (const case_& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.gui);
    for (const char* w : {"line", "10 10", "50 30"}) mdi->gocmd_(w);
    settle();
    ASSERT_EQ(live_of_type(ot_line_), 1);
    take_dialog_requests_();

    answer_box(answer_cancel_);
    leave(c.how);
    EXPECT_EQ(messages(), std::vector<std::string>{lang_text_("message.savefilequestion")});
    ASSERT_EQ(running_main_window_(), mdi->main_window_());
    EXPECT_FALSE(ended);
    EXPECT_TRUE(mdi->form().visible_());
    EXPECT_EQ(live_of_type(ot_line_), 1);
    EXPECT_TRUE(is_set_(engine().file_change_()));

    answer_box(answer_no_);
    leave(c.how);
    EXPECT_EQ(messages(), std::vector<std::string>{lang_text_("message.savefilequestion")});
    EXPECT_TRUE(ended);
    EXPECT_EQ(running_main_window_(), nullptr);
    if (running_main_window_()) quit();
    clear_dialog_replies_();
    take_dialog_requests_();
  }
}

// The close box lights while the pointer is on it. A user who answers the close question with
// a click on its Cancel has moved the pointer away: the box must be drawn unlit again, as the
// pointer left it while the question stood.
TEST_F(leaving_session, the_close_box_is_unlit_after_the_close_question_is_cancelled_with_a_click) {
  // Without a window system nothing gives the main window its activation back once the box has
  // gone, and its frame keeps the inactive look the box left it.
  if (platform_name_() == "offscreen") GTEST_SKIP() << "needs a window system";
  save_setting_("kalvinor.common", "GUI", "Lang", "EN");  // the box's buttons in English
  for (const char* gui : {"0", "1"}) {
    SCOPED_TRACE(gui);
    start(gui);
    for (const char* w : {"line", "10 10", "50 30"}) mdi->gocmd_(w);
    settle();
    window_& f = mdi->form();
    int32_t l = 0, t = 0, r = 0, b = 0;
    caption_button_state_(3, find_frame_index_(f.handle_()), l, t, r, b);
    ASSERT_LT(l, r);
    // The box's pixels as the window paints them.
    const auto close_box = [&] {
      surface_ whole;
      std::vector<uint32_t> px;
      if (!f.grab_(whole)) return px;
      for (int32_t y = t; y < b; ++y)
        for (int32_t x = l; x < r; ++x) px.push_back(whole.contains_(x, y) ? whole.row_(y)[x] : 0);
      return px;
    };
    const pixel_rect_ wr = f.window_rect_();
    const pixel_point_ away = f.client_to_screen_({f.client_width_() / 2, f.client_height_() / 2});
    inject_mouse_(mouse_type_::move, away.x, away.y);
    settle();
    const std::vector<uint32_t> unlit = close_box();
    ASSERT_FALSE(unlit.empty());
    const int32_t x = wr.left + (l + r) / 2, y = wr.top + (t + b) / 2;
    inject_mouse_(mouse_type_::move, x - 1, y);
    inject_mouse_(mouse_type_::move, x, y);
    // Lit under the pointer: the test can tell the two looks apart.
    ASSERT_TRUE(wait_for_([&] { return close_box() != unlit; }));

    set_dialog_scripting_(false);
    platform_dialog_watch watch([](const shown_dialog_rec_& d) { platform_dialog_watch::click_button(d, "Cancel"); });
    inject_mouse_(mouse_type_::down, x, y, button_left_);
    inject_mouse_(mouse_type_::up, x, y, button_left_);
    wait_for_([&] {
      shown_dialog_rec_ d;
      return watch.seen > 0 && !shown_dialog_(d);
    });
    set_dialog_scripting_(true);
    ASSERT_EQ(watch.closed_by_user, 1);
    EXPECT_EQ(watch.texts, std::vector<std::string>{lang_text_("message.savefilequestion")});
    ASSERT_EQ(running_main_window_(), mdi->main_window_());
    // The pointer rests where Cancel was, away from the close box.
    const pixel_point_ now = cursor_pos_();
    ASSERT_FALSE(now.x - wr.left >= l && now.x - wr.left < r && now.y - wr.top >= t && now.y - wr.top < b);
    // A manager may give the activation to no window once the box has gone (kwin, now and then
    // under load): the frame then keeps its inactive look, for which the photo taken while active
    // cannot stand. The look is compared where the main window is active again.
    const int32_t n = find_frame_index_(f.handle_());
    if (wait_for_([&] { return frame_table_[n].active == true_; })) {
      EXPECT_TRUE(wait_for_([&] { return close_box() == unlit; }));
    }
    answer_box(answer_no_);
    quit();
    clear_dialog_replies_();
    take_dialog_requests_();
  }
}

}  // namespace
