// The classic interface's floating tool panel among the program's other windows: a dialog opened
// where the panel floats takes the clicks there and shows whole.
#include <string>

#include "modal_steps.h"
#include "shell/language.h"
#include "support/screen_photo.h"

namespace {

class floating_panel_session : public modal_steps {
 protected:
  void SetUp() override {
    modal_steps::SetUp();
    start("1");
    mdi->dialogs_.real_in_scripts_ = true;
    mdi->form().move_(130, 90, 900, 620);
    settle();
  }

  // The floating toolbar window that holds the tool panel.
  window_* panel_toolbar() {
    window_* p = mdi->panel_window();
    return p ? p->parent_() : nullptr;
  }
};

TEST_F(floating_panel_session, a_dialog_over_the_panel_takes_the_clicks_and_shows_whole) {
  struct case_ {
    const char* command;  // opens the dialog
    const char* closes;   // the dialog's button that closes it
  };
  const case_ cases[] = {{"printlw", "common.close"},
                         {"layers", "common.close"},
                         {"pages", "common.close"},
                         {"options", "window.xopt.cancel"}};
  window_* bar = panel_toolbar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->kind_(), window_kind_::popup);
  for (const case_& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string close_text = lang_text_(c.closes);
    // Where the dialog's close button shows, from a first opening.
    pixel_point_ target{-1, -1};
    surface_ alone;  // the dialog with nothing over it
    bool seen = false;
    when_modal_over(
        nullptr,
        [&](window_& d) {
          ASSERT_TRUE(photograph_shown_(d, alone));
          xcbutton_* b = button(d, close_text);
          ASSERT_NE(b, nullptr);
          target = b->win_()->client_to_screen_({b->win_()->client_width_() / 2, b->win_()->client_height_() / 2});
        },
        seen);
    type_command(c.command);
    ASSERT_TRUE(seen);
    ASSERT_GE(target.x, 0);
    // The user left the panel floating where the button comes up.
    const pixel_rect_ r = bar->window_rect_();
    // (Without tool rows the panel's toolbar is its title strip alone: centred on the button.)
    bar->move_(target.x - 30, target.y - int32_t(r.height_()) / 2, int32_t(r.width_()), int32_t(r.height_()));
    settle();
    ASSERT_TRUE(bar->window_rect_().contains_(target.x, target.y));

    seen = false;
    bool closed = false;
    when_modal_over(
        nullptr,
        [&](window_& d) {
          const window_handle_ h = d.handle_();
          // Where they overlap the screen shows what it showed with nothing over the dialog.
          surface_ shown;
          ASSERT_TRUE(photograph_shown_(d, shown));
          save_png_(shown, std::string("dialog_over_panel_") + c.command + ".png");
          const pixel_rect_ dr = d.client_rect_(), b = bar->window_rect_();
          int32_t compared = 0, differ = 0;
          for (int32_t y = std::max(dr.top, b.top); y < std::min(dr.bottom, b.bottom); ++y)
            for (int32_t x = std::max(dr.left, b.left); x < std::min(dr.right, b.right); ++x, ++compared)
              differ += (alone.colour_(x - dr.left, y - dr.top) & 0xFFFFFFu) !=
                        (shown.colour_(x - dr.left, y - dr.top) & 0xFFFFFFu);
          EXPECT_GT(compared, 100);
          EXPECT_EQ(differ, 0);
          inject_mouse_(mouse_type_::move, target.x, target.y);
          inject_mouse_(mouse_type_::down, target.x, target.y, button_left_);
          inject_mouse_(mouse_type_::up, target.x, target.y, button_left_);
          do_events_();
          const window_* still = find_window_(h);
          closed = !still || !still->visible_();
        },
        seen);
    type_command(c.command);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(closed);
  }
}

}  // namespace
