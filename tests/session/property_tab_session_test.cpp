// Tab typed in the main window reaches the property editor: from the drawing view the focus
// steps on through the command line (the classic command box) to the value box of the editor's
// row, where the caret then shows, and on round to the view.
#include <string>
#include <utility>

#include "interface_fixture.h"
#include "platform/input/caret.h"
#include "shell/focus_state.h"
#include "ui/controls/combo/combo.h"

namespace {

class property_tab_session : public interface_fixture {
 protected:
  // The user clicks the line in the drawing view: it is selected and the view has the focus.
  void click_the_line() {
    ASSERT_TRUE(bring_forward(mdi->form()));
    // The side panel just opened beside the view, which takes its new size in its own time (on a
    // busy machine after the first look): the user points at the line once the view stays where
    // it is, at the size it has, and presses once.
    wait_steady_([&] {
      const pixel_point_ at = view_pixel(30, 20);
      return std::make_pair(mdi->client().window_rect_(), std::make_pair(at.x, at.y));
    });
    click_screen(wait_until_under(mdi->client(), view_pixel(30, 20)));
    ASSERT_EQ(focused_window_(), &mdi->client());
    ASSERT_GE(engine().select_info_(), 1) << "the press on the line was lost";
  }
  // Where the keyboard focus shows: the window holding the shown caret, else the focused one.
  std::string focus_shown() {
    const window_* f = focused_window_();
    const window_* value_box = mdi->tedit().win_();
    const window_* value_list = mdi->cedit().win_();
    if (f && (f == value_box || f == value_list)) {
      // The box is on the screen where the user looks for it.
      const pixel_rect_ r = f->window_rect_();
      if (!f->visible_() || window_at_((r.left + r.right) / 2, (r.top + r.bottom) / 2) != f) return "hidden box";
      const bool caret_there = caret_exists_() && caret_window_() == value_box && caret_shown_();
      if (f == value_box && !caret_there) return "box without caret";
      return "property editor";
    }
    if (f == &mdi->client()) return focus_state_code_ == focus_toolbar_box_ ? "command box" : "view";
    if (f && f == find_window_(mdi->cmd().hwnd())) return "command line";
    return "elsewhere";
  }
};

TEST_P(property_tab_session, tab_from_the_view_reaches_the_property_editors_value_box) {
  for (const char* w : {"line", "10 10", "50 30", "select"}) mdi->gocmd_(w);
  ASSERT_EQ(mdi->tool_name_(), "SELECT");
  mdi->gocmd_("edit");
  settle();
  ASSERT_TRUE(mdi->panel2().visible_());
  click_the_line();
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    key(key_tab_);
    // The caret shows where the focus went once the window system has moved it there.
    wait_steady_([&] { return focus_shown(); }, 50);
    seen.push_back(focus_shown());
  }
  // The classic interface types the command into its toolbar box with the focus in the view.
  const std::vector<std::string> want =
      classic() ? std::vector<std::string>{"command box", "property editor", "view", "command box"}
                : std::vector<std::string>{"command line", "property editor", "view", "command line"};
  EXPECT_EQ(seen, want);
}

INSTANTIATE_BOTH_INTERFACES(property_tab_session);

}  // namespace
