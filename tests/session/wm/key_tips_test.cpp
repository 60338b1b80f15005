// The ribbon's key tips, shown by Alt, go when the main window loses the focus to another
// window: they answer keys the window no longer gets. The tips are read from what the bar paints.
#include <memory>
#include <vector>

#include "../session_steps.h"
#include "support/wait_for.h"
#include "ui/controls/ribbon/ribbon_control.h"

namespace {

class key_tips_session : public session_steps {
 protected:
  // What the ribbon's bar shows now, as it painted it.
  std::vector<uint32_t> bar_pixels() {
    do_events_();
    const surface_& s = mdi->ribbon()->bar().client_surface_();
    return std::vector<uint32_t>(s.pixels_(), s.pixels_() + size_t(s.width_()) * s.height_());
  }
};

TEST_F(key_tips_session, key_tips_go_when_another_window_takes_the_focus) {
  start("0");
  ASSERT_NE(mdi->ribbon(), nullptr);
  park_pointer_(mdi->form().window_rect_().left + 300, mdi->form().window_rect_().bottom - 60);
  // Another program's window, beside the main window.
  window_options_ o;
  o.title = "other";
  o.x = 900, o.y = 600, o.width = 200, o.height = 150;
  std::unique_ptr<window_> other = create_window_(o);
  other->show_();
  const auto activate = [&](window_& w) {
    w.activate_();
    ASSERT_TRUE(wait_for_([&] { return active_window_() == &w; }));
    settle();
  };
  // The bar as it shows while the other window has the focus and no tips were asked for.
  ASSERT_NO_FATAL_FAILURE(activate(*other));
  const std::vector<uint32_t> inactive = bar_pixels();

  ASSERT_NO_FATAL_FAILURE(activate(mdi->form()));
  inject_key_(key_type_::down, key_menu_);
  inject_key_(key_type_::up, key_menu_);
  settle();
  ASSERT_TRUE(is_set_(mdi->ribbon()->model().altstate_()));
  ASSERT_NO_FATAL_FAILURE(activate(*other));
  EXPECT_FALSE(is_set_(mdi->ribbon()->model().altstate_()));
  EXPECT_TRUE(wait_for_([&] { return bar_pixels() == inactive; })) << "the tips are still drawn";
  other.reset();
  quit();
}

}  // namespace
