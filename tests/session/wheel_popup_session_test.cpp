// The wheel and the right button as a user reaches them in both interfaces: turns over the
// drawing view zoom about the pointer, turns over the blocks list scroll it, and the popup menus
// of the view and of the blocks list open at the pointer and run their items.
#include <string>
#include <vector>

#include "interface_fixture.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/controls/scrollbox/scrollbox.h"
#include "ui/controls/statusbar/statusbar.h"

namespace {

class interface_session : public interface_fixture {
 protected:
  void SetUp() override {
    interface_fixture::SetUp();
    engine().view_snap2track_(false_);
    engine().view_snap2ang45_(false_);
  }

  // The pointer arrives at a client point of w, where w is now, and the wheel turns there:
  // notches of 120, positive away from the user.
  void wheel_at(const window_& w, pixel_point_ client, int32_t delta) {
    // The framed window offers turns to its controls while it is the active window; an X
    // server without a manager hands the activation over when it gets round to it.
    ASSERT_TRUE(bring_forward(mdi->form()));
    const pixel_point_ p = wait_until_under(w, client);
    inject_mouse_(mouse_type_::move, p.x - 1, p.y);
    inject_mouse_(mouse_type_::move, p.x, p.y);
    inject_mouse_(mouse_type_::wheel, p.x, p.y, 0, 0, delta);
    settle();
  }

  // The blocks list shown from the ribbon's button, or from the classic TOOLS menu.
  void show_blocks_list() {
    if (classic())
      pick_dock_row("TOOLS", "TOOLS.BLOCKS");
    else
      ASSERT_TRUE(click_ribbon("BLOCK_SHOW"));
    ASSERT_EQ(mdi->state_().side_panel_mode_, 1);
  }
  // Blocks b1..bn, each of one short line.
  void make_blocks(int n) {
    for (int i = 1; i <= n; ++i) {
      const int32_t r = engine().add_line_(0, 0, float(i), 1);
      engine().select_clear_();
      engine().select_record_(r, true_);
      ASSERT_EQ(engine().block_create_("b" + std::to_string(i), 0, 0, false_), i);
    }
    engine().select_clear_();
  }
  // A screen point over the list's cell of the block: a point the list answers with the block
  // and that lies under the pointer where the list is now (a window manager may still be
  // placing the main window).
  pixel_point_ screen_point_of(int32_t block) {
    window_& list = mdi->panel2();
    std::vector<pixel_point_> cell;
    for (int32_t y = 2; y < list.client_height_(); y += 3)
      for (int32_t x = 2; x < list.client_width_(); x += 3)
        if (mdi->ref_blocks_(x, y) == block) cell.push_back({x, y});
    pixel_point_ found{-1, -1};
    const auto under = [&] {
      for (const pixel_point_ c : cell) {
        const pixel_point_ p = list.client_to_screen_(c);
        if (window_at_(p.x, p.y) == &list) return found = p, true;
      }
      return false;
    };
    if (wait_for_(under, 2000)) return found;
    // Still not there: the user brings the main window forward, as a click on it would.
    mdi->form().activate_();
    wait_for_(under);
    return found;
  }
  // The rows of the open popup, in order: "-" for separators.
  std::vector<const menu_item_rec_*> open_popup() {
    std::vector<const menu_item_rec_*> rows;
    const xribbon_& r = mdi->ribbon()->model();
    for (int32_t i = 1; i <= r.popup_count; ++i) {
      const menu_item_rec_& it = r.popup[size_t(i)];
      if (is_set_(it.visible) && it.owner_id == r.press.pressed_drop) rows.push_back(&it);
    }
    return rows;
  }
  std::vector<std::string> open_popup_keys() {
    std::vector<std::string> keys;
    for (const menu_item_rec_* it : open_popup()) keys.push_back(it->key);
    return keys;
  }
  // Points at the open popup's row with the key and clicks it, as the user does.
  bool click_popup_row(const std::string& key) {
    window_& pop = mdi->ribbon()->win_ex2_();
    if (!pop.visible_()) return false;
    int32_t y = 2;  // the rows lie one below the other from the popup's top margin
    for (const menu_item_rec_* it : open_popup()) {
      if (it->key != key) {
        y += it->height;
        continue;
      }
      const int32_t x = pop.client_width_() / 2, cy = y + it->height / 2;
      inject_mouse_at_(pop, mouse_type_::move, x, cy - 1);
      inject_mouse_at_(pop, mouse_type_::move, x, cy);
      inject_mouse_at_(pop, mouse_type_::down, x, cy, button_left_);
      inject_mouse_at_(pop, mouse_type_::up, x, cy, button_left_);
      settle();
      return true;
    }
    return false;
  }
};

TEST_P(interface_session, a_wheel_turn_over_the_view_zooms_about_the_pointer) {
  // Zoom 2 about the origin, the pointer on the drawing point (40, 20): a turn away from the
  // user moves the centre a quarter of the way to that point and zooms by 1.25; a turn toward
  // the user moves it away by a quarter and zooms by 0.75.
  struct case_ {
    int32_t delta;
    float zoom, x, y;
    const char* field;  // the status bar's zoom field after the turn
  };
  const case_ cases[] = {{120, 2.5f, 10, 5, "250%"}, {-120, 1.5f, -10, -5, "150%"}};
  mdi->gocmd_("select");
  for (const case_& c : cases) {
    SCOPED_TRACE(c.delta);
    engine().view_zoom_(2);
    engine().view_posx_(0);
    engine().view_posy_(0);
    mdi->ref_(false_, false_);
    const int32_t steps = engine().state_active_();
    wheel_at(mdi->client(), view_pixel(40, 20), c.delta);
    EXPECT_FLOAT_EQ(engine().view_zoom_(), c.zoom);
    EXPECT_EQ(mdi->statusbar().zoom_text_(), c.field);
    EXPECT_NEAR(engine().view_posx_(), c.x, 0.26);
    EXPECT_NEAR(engine().view_posy_(), c.y, 0.26);
    EXPECT_EQ(engine().state_active_(), steps);  // no undo step
  }
}

TEST_P(interface_session, a_wheel_turn_over_the_blocks_list_scrolls_it_a_row) {
  make_blocks(40);
  show_blocks_list();
  mdi->ref_blocks_(-1, -1);
  xcscrollbox_& bar = mdi->blocks_scroll();
  const int32_t row = bar.chsmall_(), start = 3 * row;
  ASSERT_GT(row, 0);
  ASSERT_GE(bar.scrollmax_(), 5 * row);
  const pixel_point_ middle = {mdi->panel2().client_width_() / 2, mdi->panel2().client_height_() / 2};
  const float zoom = engine().view_zoom_();
  struct case_ {
    int32_t delta;
    int32_t moved;  // rows toward the list's end
  };
  const case_ cases[] = {{120, -1}, {-120, 1}, {240, -1}};
  for (const case_& c : cases) {
    SCOPED_TRACE(c.delta);
    bar.scrollcurrent_(start);
    wheel_at(mdi->panel2(), middle, c.delta);
    EXPECT_EQ(bar.scrollcurrent_(), start + c.moved * row);
    // The block now in the list's first cell is the one the new position shows.
    EXPECT_EQ(mdi->ref_blocks_(10, 10), 1 + 2 * (3 + c.moved));
  }
  EXPECT_FLOAT_EQ(engine().view_zoom_(), zoom);  // the view is not zoomed from there
}

TEST_P(interface_session, a_right_click_in_the_view_offers_cancel_finish_ok_and_finish_ends_the_polyline) {
  mdi->gocmd_("polyline");
  ASSERT_EQ(mdi->tool_name_(), "POLYLINE");
  click_at(0, 0);
  click_at(40, 0);
  click_at(40, 30);
  ASSERT_EQ(live_of_type(ot_polyline_), 0);
  const int32_t steps = engine().state_active_();
  ASSERT_NE(mdi->ribbon(), nullptr);  // the hidden one in the classic interface
  click_screen(wait_until_under(mdi->client(), view_pixel(40, 30)), button_right_);
  ASSERT_TRUE(mdi->ribbon()->win_ex2_().visible_());
  EXPECT_EQ(open_popup_keys(), (std::vector<std::string>{"POPUP.CANCEL", "-", "POPUP.END", "POPUP.OK"}));
  ASSERT_TRUE(click_popup_row("POPUP.END"));
  EXPECT_FALSE(mdi->ribbon()->win_ex2_().visible_());
  EXPECT_EQ(live_of_type(ot_polyline_), 1);
  EXPECT_EQ(engine().state_active_(), steps + 1);
  EXPECT_EQ(mdi->ds_tn_(), 0);
}

TEST_P(interface_session, a_right_click_on_a_block_offers_insert_rename_delete_and_insert_places_it) {
  make_blocks(3);
  show_blocks_list();
  ASSERT_NE(mdi->ribbon(), nullptr);
  const pixel_point_ at = screen_point_of(2);
  ASSERT_EQ(window_at_(at.x, at.y), &mdi->panel2());
  click_screen(at, button_right_);
  EXPECT_EQ(mdi->state_().block_to_insert_, 2);
  ASSERT_TRUE(mdi->ribbon()->win_ex2_().visible_());
  EXPECT_EQ(open_popup_keys(), (std::vector<std::string>{"BLOCK.INSERT", "BLOCK.RENAME", "-", "BLOCK.DELETE"}));
  ASSERT_TRUE(click_popup_row("BLOCK.INSERT"));
  EXPECT_EQ(mdi->tool_name_(), "BLOCK");
  const int32_t inserts = live_of_type(ot_block_insert_), steps = engine().state_active_();
  click_at(60, 40);
  key(key_escape_);
  EXPECT_EQ(live_of_type(ot_block_insert_), inserts + 1);
  EXPECT_EQ(engine().state_active_(), steps + 1);
}

INSTANTIATE_BOTH_INTERFACES(interface_session);

}  // namespace
