// The classic interface's floating tool panel among the program's other windows: a dialog opened
// where the panel floats takes the clicks there and shows whole.
#include <functional>
#include <memory>
#include <vector>

#include "session_steps.h"
#include "shell/language.h"
#include "support/screen_photo.h"
#include "ui/controls/button/button.h"

namespace {

class floating_panel_session : public session_steps {
 protected:
  void SetUp() override {
    session_steps::SetUp();
    start("1");
    mdi->dialogs_.real_in_scripts_ = true;
    mdi->form().move_(130, 90, 900, 620);
    settle();
  }
  void TearDown() override {
    for (auto& t : timers_) t->stop_();
    session_steps::TearDown();
  }

  // The floating toolbar window that holds the tool panel.
  window_* panel_toolbar() {
    window_* p = mdi->panel_window();
    return p ? p->parent_() : nullptr;
  }

  // Runs act on the first modal window other than the main window once it is up and active;
  // a failed step must not leave the modal loop waiting for a person.
  void when_modal(std::function<void(window_&)> act, bool& seen) {
    timers_.push_back(std::make_unique<timer_>());
    timer_* t = timers_.back().get();
    auto left = std::make_shared<int>(500);
    t->on_timer = [this, t, act, left, &seen] {
      window_* w = modal_window_();
      const bool up = w && w != &mdi->form() && w->is_modal_() && active_window_() == w;
      if (!up && --*left > 0) return;
      t->stop_();
      if (!up) return;
      seen = true;
      const window_handle_ h = w->handle_();
      act(*w);
      if (window_* still = find_window_(h); still && still->visible_()) still->hide_();
    };
    t->start_(10);
  }

  // The visible button with this caption on the window or a window inside it.
  static xcbutton_* button(window_& top, const std::string& caption) {
    std::vector<window_*> todo{&top};
    while (!todo.empty()) {
      window_* w = todo.back();
      todo.pop_back();
      for (xc_control_* c : controls_on_(w))
        if (auto* b = dynamic_cast<xcbutton_*>(c); b && b->Caption() == caption && b->win_() && b->win_()->visible_())
          return b;
      for (window_* k : w->children_()) todo.push_back(k);
    }
    return nullptr;
  }

  std::vector<std::unique_ptr<timer_>> timers_;
};

TEST_F(floating_panel_session, a_dialog_over_the_panel_takes_the_clicks_and_shows_whole) {
  window_* bar = panel_toolbar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->kind_(), window_kind_::popup);
  const std::string close_text = lang_text_("common.close");
  // Where the dialog's close button shows, from a first opening.
  pixel_point_ target{-1, -1};
  surface_ alone;  // the dialog with nothing over it
  bool seen = false;
  when_modal([&](window_& d) {
    ASSERT_TRUE(photograph_(d, alone));
    xcbutton_* b = button(d, close_text);
    ASSERT_NE(b, nullptr);
    target = b->win_()->client_to_screen_({b->win_()->client_width_() / 2, b->win_()->client_height_() / 2});
  }, seen);
  type_command("printlw");
  ASSERT_TRUE(seen);
  ASSERT_GE(target.x, 0);
  // The user left the panel floating where the button comes up.
  const pixel_rect_ r = bar->window_rect_();
  bar->move_(target.x - 30, target.y - 30, int32_t(r.width_()), int32_t(r.height_()));
  settle();
  ASSERT_TRUE(bar->window_rect_().contains_(target.x, target.y));

  seen = false;
  bool closed = false;
  when_modal([&](window_& d) {
    const window_handle_ h = d.handle_();
    // Where they overlap the screen shows what it showed with nothing over the dialog.
    surface_ shown;
    ASSERT_TRUE(photograph_(d, shown));
    save_png_(shown, "dialog_over_panel.png");
    const pixel_rect_ c = d.client_rect_(), b = bar->window_rect_();
    int32_t compared = 0, differ = 0;
    for (int32_t y = std::max(c.top, b.top); y < std::min(c.bottom, b.bottom); ++y)
      for (int32_t x = std::max(c.left, b.left); x < std::min(c.right, b.right); ++x, ++compared)
        differ += (alone.colour_(x - c.left, y - c.top) & 0xFFFFFFu) != (shown.colour_(x - c.left, y - c.top) & 0xFFFFFFu);
    EXPECT_GT(compared, 100);
    EXPECT_EQ(differ, 0);
    inject_mouse_(mouse_type_::move, target.x, target.y);
    inject_mouse_(mouse_type_::down, target.x, target.y, button_left_);
    inject_mouse_(mouse_type_::up, target.x, target.y, button_left_);
    do_events_();
    const window_* still = find_window_(h);
    closed = !still || !still->visible_();
  }, seen);
  type_command("printlw");
  ASSERT_TRUE(seen);
  EXPECT_TRUE(closed);
}

}  // namespace
