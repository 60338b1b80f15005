// The classic interface's floating tool panel keeps every row of the current tool in sight: its
// window is as tall as the rows, whatever the panel last painted (nothing while a drop-down is
// open, or one field whose value changed).
#include <algorithm>
#include <string>

#include "../session_steps.h"
#include "ui/controls/sidepanel/xcpanelbox.h"
#include "ui/frame/frame_state.h"

namespace {

class panel_rows_session : public session_steps {
 protected:
  // How far the lowest row reaches into the panel, as the panel lays its rows out.
  int32_t rows_bottom() {
    xcpanelbox_& p = mdi->panel();
    p.refresh_();
    int32_t bottom = 0;
    for (int32_t id = 1; id <= p.item_count_(); ++id) {
      const panel_item_rec_& it = p.item_(id);
      if (it.painted_h > 0) bottom = std::max(bottom, it.painted_y + it.painted_h);
    }
    return bottom;
  }
  // The rows' part of the panel that its window cuts off (0 when all show).
  int32_t rows_cut() {
    window_* w = mdi->panel_window();
    if (!w) return -1;
    const int32_t shown = w->client_height_();
    return std::max(0, rows_bottom() - shown);
  }
};

// A tool chosen while a drop-down of the program is open (a menu, a list), when no control paints:
// the panel's window still takes the new tool's rows, every one.
TEST_F(panel_rows_session, a_tool_chosen_while_a_drop_down_is_open_gets_all_its_rows) {
  start("1");
  for (const char* tools : {"line", "rect", "circle", "line", "rect"}) {
    SCOPED_TRACE(tools);
    popup_open_ = true_;
    mdi->gocmd_(tools);
    popup_open_ = 0;
    settle();
    EXPECT_EQ(rows_cut(), 0);
  }
  quit();
}

}  // namespace
