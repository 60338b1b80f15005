// Leaving the program with unsaved changes, each way a user has: the frame's close box, the
// "quit" command typed on the command line and the window manager's close request. Each asks
// the save question; Cancel keeps the window and the drawing, No ends the program.
#include "command_box_steps.h"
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

}  // namespace
