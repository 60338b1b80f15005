// A row of a dialog's drop-down list is chosen by the first click on it, under every window
// manager: the pointer the X server moves and presses opens the list and picks the row, as a
// user's hand does; the list closes with the row chosen.
#include <string>

#include "dialogs/options/guiopt.h"
#include "dialogs/options/xopt.h"
#include "session_steps.h"
#include "shell/ui_metrics.h"
#include "support/wait_for.h"
#include "ui/controls/combo/combo.h"

namespace {

class drop_list_session : public session_steps {
 protected:
  void SetUp() override {
    session_steps::SetUp();
    if (platform_name_() != "xcb") GTEST_SKIP() << "the X server's pointer (run on an X server)";
  }
  // A click of the X server's pointer at a client point of w, where w lies now.
  static bool x_click(const window_& w, pixel_point_ client) {
    const pixel_point_ p = wait_until_under(w, client);
    if (window_at_(p.x, p.y) != &w) return false;
    return inject_x_pointer_(mouse_type_::move, p.x, p.y) &&
           inject_x_pointer_(mouse_type_::down, p.x, p.y, button_left_) &&
           inject_x_pointer_(mouse_type_::up, p.x, p.y, button_left_);
  }
  // The dialog that holds the box, active: the user brings it forward first.
  static void activate_dialog_of(xccombobox_& box) {
    window_* dialog = box.win_();
    while (dialog && dialog->kind_() == window_kind_::child) dialog = dialog->parent_();
    if (!dialog) return;
    wait_placed(*dialog);
    if (active_window_() != dialog) dialog->activate_();
    wait_for_([&] { return active_window_() == dialog; });
  }
  // The box's list opened by a click, then the row chosen by one click; the row the box then holds.
  int32_t choose_with_one_click(xccombobox_& box, int32_t row) {
    activate_dialog_of(box);
    EXPECT_TRUE(x_click(*box.win_(), {20, 10}));
    if (!wait_for_([&] { return box.list_visible_(); })) return -2;
    window_& list = *box.list_window_();
    wait_placed(list);
    const int32_t y = 2 + (row - box.state_().top_row) * ui_metrics_.list_row_h_ + ui_metrics_.list_row_h_ / 2;
    // The pointer comes to rest on the row, which shows as hovered, and presses.
    const pixel_point_ p = wait_until_under(list, {30, y});
    EXPECT_TRUE(inject_x_pointer_(mouse_type_::move, p.x, p.y));
    EXPECT_TRUE(wait_for_([&] { return box.state_().hot_row == row; })) << "the row under the pointer is not lit";
    EXPECT_TRUE(inject_x_pointer_(mouse_type_::down, p.x, p.y, button_left_));
    EXPECT_TRUE(inject_x_pointer_(mouse_type_::up, p.x, p.y, button_left_));
    wait_for_([&] { return !box.list_visible_(); });
    settle();
    return box.list_visible_() ? -1 : box.ListIndex();
  }
};

TEST_F(drop_list_session, the_first_click_on_a_row_of_a_dialogs_drop_list_chooses_it) {
  for (const char* gui : {"0", "1"}) {
    SCOPED_TRACE(*gui == '0' ? "ribbon" : "classic");
    start(gui);
    OPT_ opt;
    opt.reload_();
    opt.dialog().win().show_();
    for (xccombobox_* box : {&opt.skin_box(), &opt.type_box()}) {
      const int32_t row = box->ListIndex() == 1 ? 0 : 1;
      EXPECT_EQ(choose_with_one_click(*box, row), row) << "-1: the list stayed open; -2: it never opened";
    }
    opt.dialog().win().hide_();
    quit();
  }
}

}  // namespace
