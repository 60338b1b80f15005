// A press on the program-drawn caption ends at its release: released where it was pressed, or
// over a window that came up meanwhile, it moves nothing, and the window stays where it stood
// while the pointer goes on. Both interfaces, under a window manager that moves windows for the
// program. Read from where the window system shows the window.
#include <memory>
#include <string>

#include "../session_steps.h"
#include "platform/window/event_loop.h"
#include "support/wait_for.h"

namespace {

class caption_press_session : public session_steps {
 protected:
  void SetUp() override {
    session_steps::SetUp();
    if (platform_name_() != "xcb") GTEST_SKIP() << "moved by a window manager (run under scripts/with-wm)";
  }
};

TEST_F(caption_press_session, a_press_on_the_caption_moves_nothing_once_released) {
  for (const char* gui : {"0", "1"})
    for (bool window_comes_up : {false, true}) {
      SCOPED_TRACE(std::string(*gui == '0' ? "ribbon" : "classic") +
                   (window_comes_up ? ", a window comes up before the release" : ""));
      save_setting_("kalvinor.zaz", "windows\\MDI", "WinState", "0");
      start(gui);
      window_& f = mdi->form();
      f.move_(100, 80, 850, 600);
      wait_placed(f);
      const pixel_rect_ before = f.window_rect_();
      // A point of the caption band with no button or tab under it: the middle of its top rows.
      const pixel_rect_ in = f.frame_insets_();
      ASSERT_GT(in.top, 4);
      const int32_t x = before.left + static_cast<int32_t>(before.width_()) / 2, y = before.top + 4;
      park_pointer_(x, y);
      settle();
      inject_mouse_(mouse_type_::down, x, y, button_left_);
      settle();
      std::unique_ptr<window_> other;
      if (window_comes_up) {
        window_options_ o;
        o.title = "question";
        o.x = x - 100, o.y = y - 20, o.width = 200, o.height = 120;
        other = create_window_(o);
        other->show_();
        other->activate_();
        ASSERT_TRUE(wait_for_([&] { return active_window_() == other.get(); }));
      }
      inject_mouse_(mouse_type_::up, x, y, button_left_);
      settle();
      // The pointer goes on; the window stays. A manager still moving it would follow each step:
      // its place is read once the manager has done with the step.
      for (int step = 1; step <= 5; ++step) {
        park_pointer_(x + 40 * step, y + 30 * step);
        wait_placed(f);
      }
      const pixel_rect_ after = f.window_rect_();
      EXPECT_EQ(after.left, before.left);
      EXPECT_EQ(after.top, before.top);
      other.reset();
      quit();
    }
}

}  // namespace
