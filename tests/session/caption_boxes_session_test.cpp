// The caption's own boxes (close, maximise/restore, minimise) as a user clicks them where the frame
// paints them, with the main window opened in the state the last session stored: normal or
// maximised, both interfaces, every skin. The boxes are found where the screen shows them, and the
// window state is read back from the window system. Needs an X server.
#include <string>

#include "platform/services/screen.h"
#include "session_steps.h"
#include "support/wait_for.h"
#include "ui/frame/frame_proc.h"
#include "ui/frame/frame_table.h"

namespace {

constexpr const char* caption_box_skins[] = {"blue", "silver", "black"};

class caption_boxes_session : public session_steps {
 protected:
  void SetUp() override {
    session_steps::SetUp();
    if (platform_name_() != "xcb") GTEST_SKIP() << "the boxes are found on the screen (run on an X server)";
  }
  // Starts the program as after a session that ended in this window state (0 normal, 2 maximised).
  void start_stored(const char* gui, int32_t skin, int32_t state) {
    save_setting_("kalvinor.common", "GUI", "Skin", std::to_string(skin));
    save_setting_("kalvinor.zaz", "windows\\MDI", "WinState", std::to_string(state));
    start(gui);
    const show_state_ want = state == 2 ? show_state_::maximized : show_state_::normal;
    ASSERT_TRUE(wait_state(want));
  }
  // Lets the window system work until the main window shows this state; false when it never does.
  bool wait_state(show_state_ want) {
    wait_for_([&] { return !mdi || mdi->form().state_() == want; });
    settle();
    return mdi && mdi->form().state_() == want;
  }
  // Where a caption box (1 minimise, 2 maximise/restore, 3 close) shows on the screen: the frame's
  // painting of it, looked for in a photograph of the whole screen. x -1 when it shows nowhere.
  pixel_point_ box_on_screen(int32_t which) {
    window_& f = mdi->form();
    int32_t l = 0, t = 0, r = 0, b = 0;
    caption_button_state_(which, find_frame_index_(f.handle_()), l, t, r, b);
    if (l >= r || t >= b) return {-1, -1};
    const surface_& band = f.window_surface_();
    surface_ shot;
    if (!capture_screen_({0, 0, screen_width_px_(), screen_height_px_()}, shot)) return {-1, -1};
    const int32_t pw = r - l, ph = b - t;
    auto same_at = [&](int32_t sx, int32_t sy) {
      for (int32_t y = 0; y < ph; ++y)
        for (int32_t x = 0; x < pw; ++x)
          if ((shot.colour_(sx + x, sy + y) & 0xFFFFFFu) != (band.colour_(l + x, t + y) & 0xFFFFFFu)) return false;
      return true;
    };
    for (int32_t sy = 0; sy + ph <= shot.height_(); ++sy)
      for (int32_t sx = 0; sx + pw <= shot.width_(); ++sx)
        if (same_at(sx, sy)) return {sx + pw / 2, sy + ph / 2};
    return {-1, -1};
  }
  // Clicks a caption box where the user sees it: the pointer goes there, presses and releases.
  void click_box(int32_t which) {
    park_pointer_(4, screen_height_px_() - 4);  // away from the caption, which shows no hover look then
    settle();
    // The screen shows the frame's last painting once the platform has presented it, and the box
    // stays where it is once the window manager has done placing the window: the user looks
    // again until it does.
    wait_placed(mdi->form());
    pixel_point_ at = box_on_screen(which), last{-1, -1};
    const int64_t until = monotonic_ms_() + window_system_patience_ms_;
    while ((at.x < 0 || at != last) && monotonic_ms_() < until) {
      const int64_t next = monotonic_ms_() + 50;  // a look at the screen every 50 ms
      wait_for_([&] { return monotonic_ms_() >= next; });
      last = at;
      at = box_on_screen(which);
    }
    ASSERT_GE(at.x, 0) << "caption box " << which << " shows nowhere on the screen";
    park_pointer_(at.x, at.y);
    inject_mouse_(mouse_type_::down, at.x, at.y, button_left_);
    inject_mouse_(mouse_type_::up, at.x, at.y, button_left_);
    for (int i = 0; i < 5; ++i) settle();
  }
};

TEST_F(caption_boxes_session, the_close_box_ends_the_program_in_either_window_state) {
  for (const char* gui : {"0", "1"})
    for (int32_t skin = 0; skin < 3; ++skin)
      for (int32_t state : {0, 2}) {
        SCOPED_TRACE(std::string(*gui == '0' ? "ribbon " : "classic ") + caption_box_skins[skin] +
                     (state == 2 ? " maximised" : " normal"));
        start_stored(gui, skin, state);
        click_box(3);
        EXPECT_TRUE(ended);
        EXPECT_EQ(running_main_window_(), nullptr);
        if (running_main_window_()) quit();
      }
}

TEST_F(caption_boxes_session, the_maximise_and_minimise_boxes_change_the_window_state) {
  for (const char* gui : {"0", "1"})
    for (int32_t state : {0, 2}) {
      SCOPED_TRACE(std::string(*gui == '0' ? "ribbon" : "classic") + (state == 2 ? " maximised" : " normal"));
      start_stored(gui, 0, state);
      const show_state_ first = state == 2 ? show_state_::maximized : show_state_::normal;
      const show_state_ other = state == 2 ? show_state_::normal : show_state_::maximized;
      click_box(2);
      EXPECT_TRUE(wait_state(other));
      click_box(2);
      EXPECT_TRUE(wait_state(first));
      click_box(1);
      EXPECT_TRUE(wait_state(show_state_::minimized));
      EXPECT_FALSE(ended);
      quit();
    }
}

}  // namespace
