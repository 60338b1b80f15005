// Tab and Shift+Tab typed in the main window as a user types them: the keyboard focus steps
// between the drawing view and the command line where the interface shows one, while the Tab
// that the classic command box and the tool panel's text items take keeps its meaning there.
#include <string>

#include "interface_fixture.h"
#include "shell/focus_state.h"

namespace {

class tab_order_session : public interface_fixture {
 protected:
  // The user clicks into the drawing view of the active main window.
  void focus_the_view() {
    ASSERT_TRUE(bring_forward(mdi->form()));
    click_screen(wait_until_under(mdi->client(), view_pixel(-30, -20)));
    ASSERT_EQ(focused_window_(), &mdi->client());
  }
  std::string focused() {
    const window_* f = focused_window_();
    if (f == &mdi->client()) return "view";
    if (f && f == find_window_(mdi->cmd().hwnd())) return "command line";
    return "elsewhere";
  }
};

TEST_P(tab_order_session, tab_steps_the_focus_between_the_view_and_the_command_line) {
  focus_the_view();
  // The classic interface hides the command line: the focus stays in the view, and the Tab
  // moves the typing into the toolbar's command box and out again.
  struct case_ {
    int32_t shift;
    const char* ribbon;
    const char* classic;
    int32_t classic_state;
  };
  const case_ steps[] = {{0, "command line", "view", focus_toolbar_box_},
                         {0, "view", "view", focus_view_},
                         {mod_shift_, "command line", "view", focus_toolbar_box_},
                         {mod_shift_, "view", "view", focus_view_}};
  for (const case_& s : steps) {
    SCOPED_TRACE(s.shift);
    key(key_tab_, s.shift);
    EXPECT_EQ(focused(), classic() ? s.classic : s.ribbon);
    if (classic()) {
      EXPECT_EQ(focus_state_code_, s.classic_state);
    } else {
      EXPECT_EQ(focus_state_code_, focused() == "view" ? focus_view_ : focus_command_line_);
    }
  }
  // What is typed goes where the focus went.
  if (!classic()) {
    key(key_tab_);
    type_text("zoom");
    EXPECT_EQ(mdi->cmd().text(), "zoom");
  }
}

TEST_P(tab_order_session, tab_in_the_tool_panels_text_items_steps_through_them_and_keeps_the_focus) {
  mdi->gocmd_("rectangle");
  settle();
  focus_the_view();
  const int32_t id = click_panel_field("AD_WIDTH");
  ASSERT_GE(id, 1);
  ASSERT_EQ(focus_state_code_, focus_panel_item_);
  ASSERT_EQ(focus_toolbar_, id);
  struct case_ {
    int32_t shift;
    int32_t item;  // the panel item that takes the typing then
  };
  const int32_t next = id + 1 > mdi->panel().item_count ? 1 : id + 1;
  for (const case_ c : {case_{0, next}, case_{mod_shift_, id}}) {
    SCOPED_TRACE(c.shift);
    key(key_tab_, c.shift);
    EXPECT_EQ(focus_state_code_, focus_panel_item_);
    EXPECT_EQ(focus_toolbar_, c.item);
    EXPECT_EQ(focused(), "view");
  }
}

INSTANTIATE_BOTH_INTERFACES(tab_order_session);

}  // namespace
