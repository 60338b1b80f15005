// The classic interface's "Tool options" toolbar holds the tool panel: it shows the rows of the
// current tool, and while the current tool has none it shows nothing below its title.
#include "command_box_steps.h"
#include "ui/controls/docktb/xdocktb.h"

namespace {

class tool_panel_session : public command_box_steps {
 protected:
  // The toolbar that embeds the panel, or 0.
  int32_t panel_toolbar() {
    xdocktb_& tb = *mdi->docktb();
    const int32_t id = tb.key2id_("ADRAW");
    for (int32_t t = 1; t <= tb.tbcount_(); ++t)
      for (int32_t i = 1; i <= tb.toolbars[size_t(t)].slot_count; ++i)
        if (tb.slot_button_id_(t, i) == id) return t;
    return 0;
  }
  int32_t toolbar_height(int32_t t) {
    window_* w = mdi->docktb()->tool_window_(t);
    return w ? w->window_rect_().bottom - w->window_rect_().top : -1;
  }
};

TEST_F(tool_panel_session, with_no_tool_rows_the_tool_options_show_nothing_below_their_title) {
  start("1");
  const int32_t t = panel_toolbar();
  ASSERT_GE(t, 1);
  window_* panel = mdi->panel_window();
  ASSERT_NE(panel, nullptr);
  // A tool with rows: the toolbar is its frame around the panel's rows.
  type_in_box("line");
  const int32_t rows_h = panel->client_height_();
  ASSERT_GT(rows_h, 20) << "the line tool's rows";
  const int32_t frame = toolbar_height(t) - (rows_h - 1);
  // The selection has no rows: the panel is empty and the toolbar is its frame alone, with no
  // empty box where rows would stand.
  type_in_box("select");
  ASSERT_EQ(mdi->tool_name_(), "SELECT");
  EXPECT_EQ(panel->client_height_(), 0);
  EXPECT_EQ(toolbar_height(t), frame);
  // Rows come back with the next tool that has them.
  type_in_box("line");
  EXPECT_EQ(panel->client_height_(), rows_h);
}

}  // namespace
