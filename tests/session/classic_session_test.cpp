// The classic interface as a user drives it: the current attributes picked from the drop-downs,
// the line button of the drawing toolbar clicked, two points clicked in the view and Esc; then
// undo and redo through the EDIT menu and through the toolbar's buttons.
#include "session_steps.h"

namespace {
class classic_session : public session_steps {};

TEST_F(classic_session, a_line_from_the_toolbar_takes_the_current_attributes_and_undoes_as_one_step) {
  struct case_ {
    const char* colour;
    const char* style;
    const char* width;
    bool second_layer;  // draw on a new layer made active from the LAYER drop-down
  };
  const case_ cases[] = {{"COLOR1.GREEN", "LSTYLE.3", "LWIDTH.4", false},
                         {"COLOR1.BYLAYER", "LSTYLE.BYBLOCK", "LWIDTH.1", true}};
  start("1");
  ASSERT_NE(mdi->docktb(), nullptr);
  engine().view_snap2grid_(false_);
  engine().view_snap2points_(false_);
  for (const case_& c : cases) {
    SCOPED_TRACE(c.colour);
    answer_box(answer_no_);  // a changed drawing: no save
    mdi->gocmd_("new");
    settle();
    messages();
    if (c.second_layer) {
      ASSERT_GE(engine().layer_add_("Walls", true_, true_, -1, -2, 0, 1), 1);
      mdi->ref_tool_buttons_(0);
      pick_dock_row("LAYER", "LAYER.2");
      ASSERT_EQ(engine().layer_active_(), 2);
    }
    pick_dock_row("COLOR1", c.colour);
    pick_dock_row("LSTYLE", c.style);
    pick_dock_row("LWIDTH", c.width);
    const int32_t steps = engine().state_active_();

    ASSERT_TRUE(click_dock_button("LINE"));
    EXPECT_EQ(mdi->tool_name_(), "LINE");
    click_at(10, 10);
    click_at(60, 35);
    key(key_escape_);

    ASSERT_EQ(live_of_type(ot_line_), 1);
    EXPECT_EQ(records().size(), 1u);
    const object_rec_& o = engine().object_(last_record());
    EXPECT_EQ(o.draw_color, mdi->state_().attr_dcolor_);
    EXPECT_EQ(o.line_style, mdi->state_().attr_style_);
    EXPECT_EQ(o.line_width, mdi->state_().attr_width_);
    EXPECT_EQ(o.layer, engine().layer_active_());
    EXPECT_NEAR(o.x1, 10, 0.5);
    EXPECT_NEAR(o.y2, 35, 0.5);
    EXPECT_EQ(engine().state_active_(), steps + 1);
    EXPECT_EQ(engine().state_name_(1), lang_text_("change.draw.line"));

    // Undo and redo: the toolbar buttons, then the menu rows, each a real step.
    const struct {
      bool menu;
      const char* key;
      int32_t lines;
    } steps_taken[] = {{false, "UNDO", 0}, {false, "REDO", 1}, {true, "UNDO", 0}, {true, "REDO", 1}};
    for (const auto& s : steps_taken) {
      SCOPED_TRACE(std::string(s.menu ? "menu " : "button ") + s.key);
      if (s.menu)
        pick_dock_row("EDIT", s.key);
      else
        ASSERT_TRUE(click_dock_button(s.key));
      EXPECT_EQ(live_of_type(ot_line_), s.lines);
    }
    EXPECT_EQ(engine().state_name_(1), lang_text_("change.draw.line"));
  }
}

// Converting the selection to a block (TOOLS menu) leaves the drawing looking as it was: the blocks list opens
// with the new block in it, the insert stays selected. Nothing selected makes no empty undo step.
TEST_F(classic_session, converting_the_selection_to_a_block_shows_the_block_in_the_list) {
  start("1");
  ASSERT_NE(mdi->docktb(), nullptr);
  engine().state_begin_();
  engine().add_line_(0, 0, 10, 0);
  engine().add_circle_(5, 5, 3);
  engine().state_save_("parts");
  mdi->ref_(false_, false_);
  settle();
  ASSERT_EQ(mdi->state_().side_panel_mode_, 0);

  engine().select_clear_();
  const int32_t steps = engine().state_active_();
  pick_dock_row("TOOLS", "TOOLS.BLOCKS.CONV");
  EXPECT_EQ(engine().state_active_(), steps);
  EXPECT_EQ(engine().blocks_count_(), 0);
  EXPECT_EQ(mdi->state_().side_panel_mode_, 0);

  engine().select_all_();
  pick_dock_row("TOOLS", "TOOLS.BLOCKS.CONV");
  ASSERT_EQ(engine().blocks_count_(), 1);
  EXPECT_EQ(live_of_type(ot_block_insert_), 1);
  EXPECT_EQ(engine().select_info_(), 1);
  EXPECT_EQ(engine().state_active_(), steps + 1);
  EXPECT_EQ(engine().state_name_(1), lang_text_("change.block.convert"));
  EXPECT_EQ(mdi->state_().side_panel_mode_, 1);
  EXPECT_TRUE(mdi->panel2().visible_());
}

TEST_F(classic_session, a_library_block_is_placed_at_scale_one_unturned_whatever_the_last_tool_left) {
  start("1");
  ASSERT_NE(mdi->docktb(), nullptr);
  library_block_placed_after_other_tools();
}

}  // namespace

namespace {
// A drawing named on the command line: the toolbars show its active page and layer from the
// first paint, without a window manager's activation or a click to repaint them.
TEST_F(classic_session, the_page_and_layer_lists_show_the_opened_drawing_before_any_click) {
  const std::string path = dir + "named.zaz";
  {
    zaz_class_ e;
    e.file_new_(true_, "");
    e.page_active_(e.page_add_("Second sheet", 297, 210));
    e.layer_active_(int16_t(e.layer_add_("Walls", true_, true_, -1, -2, 0, 1)));
    ASSERT_EQ(e.file_save_(path, 1, false_), true_);
  }
  start("1", path);
  ASSERT_EQ(engine().pages_count_(), 2);
  xdocktb_* tb = mdi->docktb();
  ASSERT_NE(tb, nullptr);
  int32_t compared = 0;
  for (const char* key : {"PAGE", "LAYER"}) {
    const int32_t id = tb->key2id_(key);
    ASSERT_GE(id, 1) << key;
    for (int32_t t = 1; t <= tb->tbcount_(); ++t) {
      window_* w = tb->tool_window_(t);
      if (!w || !w->visible_()) continue;
      bool holds = false;
      for (int32_t s = 1; s <= tb->toolbars[size_t(t)].slot_count; ++s) holds |= tb->slot_button_id_(t, s) == id;
      if (!holds) continue;
      SCOPED_TRACE(std::string(key) + " on toolbar " + std::to_string(t));
      surface_ first, repainted;
      ASSERT_TRUE(w->grab_(first));
      tb->refresh(t);  // what any later repaint shows
      settle();
      ASSERT_TRUE(w->grab_(repainted));
      ASSERT_EQ(first.width_(), repainted.width_());
      int32_t differ = 0;
      for (int32_t y = 0; y < first.height_(); ++y)
        for (int32_t x = 0; x < first.width_(); ++x) differ += first.colour_(x, y) != repainted.colour_(x, y);
      EXPECT_EQ(differ, 0);
      ++compared;
    }
  }
  EXPECT_GE(compared, 2);
}
}  // namespace

namespace {
// The menu bar stretches across its dock area to the window's width, also after the window
// grew (a maximise, a drag of its border) with nothing else done.
TEST_F(classic_session, the_menu_bar_spans_the_window_after_it_grows) {
  start("1");
  xdocktb_* tb = mdi->docktb();
  ASSERT_NE(tb, nullptr);
  int32_t menu = 0;
  for (int32_t t = 1; t <= tb->tbcount_() && menu == 0; ++t)
    if (is_set_(tb->toolbars[size_t(t)].menu)) menu = t;
  ASSERT_GE(menu, 1);
  // How far the bar reaches past the client area's right edge, as the start lays it out.
  const auto overhang = [&] {
    const window_* bar = tb->tool_window_(menu);
    return bar ? bar->window_rect_().right - mdi->form().client_to_screen_({mdi->form().client_width_(), 0}).x : -9999;
  };
  const int32_t at_start = overhang();
  ASSERT_GE(at_start, 0);
  for (const int32_t width : {900, 1200, 1000}) {
    SCOPED_TRACE(width);
    const pixel_rect_ r = mdi->form().window_rect_();
    mdi->form().move_(r.left, r.top, width, 640);
    settle();
    EXPECT_EQ(overhang(), at_start);
  }
  quit();
}
}  // namespace
