// The caption's own boxes (close, maximise/restore, minimise) as a user clicks them where the frame
// paints them, with the main window opened in the state the last session stored: normal or
// maximised, both interfaces, every skin. The boxes are found where the screen shows them, and the
// window state is read back from the window system. Needs an X server.
#include <string>

#include "platform/services/screen.h"
#include "session_steps.h"
#include "support/wait_for.h"
#include "support/x_desktop.h"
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
  // Lets the window system work until the main window shows this state; a failure when it never
  // does, naming what the window system shows of the window then.
  ::testing::AssertionResult wait_state(show_state_ want) {
    wait_for_([&] { return !mdi || mdi->form().state_() == want; });
    settle();
    if (!mdi) return ::testing::AssertionFailure() << "the program ended";
    const show_state_ have = mdi->form().state_();
    if (have == want) return ::testing::AssertionSuccess();
    const uint32_t x = x_window_of_(mdi->form());
    std::string states;
    for (const std::string& n : x_atom_names_(x, "_NET_WM_STATE")) states += " " + n;
    int32_t w = 0, h = 0, left = 0, top = 0;
    x_window_size_(x, w, h);
    x_window_place_(x, left, top);
    return ::testing::AssertionFailure() << "state " << int(have) << ", not " << int(want)
                                         << "; the window system shows" << states << (x_iconic_(x) ? " iconic" : "")
                                         << " " << w << " x " << h << " at " << left << ", " << top;
  }
};

TEST_F(caption_boxes_session, the_close_box_ends_the_program_in_either_window_state) {
  for (const char* gui : {"0", "1"})
    for (int32_t skin = 0; skin < 3; ++skin)
      for (int32_t state : {0, 2}) {
        SCOPED_TRACE(std::string(*gui == '0' ? "ribbon " : "classic ") + caption_box_skins[skin] +
                     (state == 2 ? " maximised" : " normal"));
        start_stored(gui, skin, state);
        click_caption_box(3);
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
      click_caption_box(2);
      EXPECT_TRUE(wait_state(other));
      click_caption_box(2);
      EXPECT_TRUE(wait_state(first));
      click_caption_box(1);
      EXPECT_TRUE(wait_state(show_state_::minimized));
      EXPECT_FALSE(ended);
      quit();
    }
}

}  // namespace
