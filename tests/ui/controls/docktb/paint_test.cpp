// Tool windows and menus painted on the flat test skin: each sprite is one colour, so a pixel
// tells which part was drawn in which state.
#include "docktb_screen_fixture.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {

// Bars are laid out and shown, the mouse is injected, and single pixels are read back and compared
// with the colour of the sprite part or palette entry expected there. Slots are read after
// show_all(), since the pixel positions come from the finished layout, and the main window is
// activated before a hot look is expected. Some tests call paint_toolbar_ with a cursor position
// of their own or set a state field by hand, which tests one paint rule without the mouse path.
// The dialog exists to take the activation away from the main window.
class docktb_paint : public docktb_screen {
 protected:
  const dock_button_slot_rec_& slot(int32_t t, int32_t i) { return tb_->toolbars[size_t(t)].slots[size_t(i)]; }
  // A pixel inside a button's face, clear of its corners, icon and text.
  uint32_t face(int32_t t, int32_t i) {
    // The offset is the width of the hot sprite's first part, which steps over the corner; 12 down
    // is half of a button 24 high. The same point serves all states, so two readings differ only
    // by the state drawn.
    const auto& s = slot(t, i);
    return pixel(t, s.x + skin_.sprites.dock_button[1].part[0].width, s.y + 12);
  }
  // The index picks the look: the tests below expect 1 for hot, 3 for pressed or an open
  // drop-down, and 5 for an open menu title.
  static uint32_t body(int m) { return colour_of(skin_.sprites.dock_button[m].part[6]); }
  // Creates and shows the dialog without activating it. Callers that want the main window inactive
  // must still activate it, run the events and tick the timer, in that order, before they look at
  // main_active.
  void make_dialog() {
    window_options_ o;
    o.title = "dialog";
    o.x = 300, o.y = 300, o.width = 100, o.height = 100;
    o.in_taskbar = false;
    dialog_ = create_window_(o);
    dialog_->show_();
  }
  // Held by the fixture so that the dialog outlives make_dialog(); a local would be destroyed on
  // return and could not keep the main window inactive.
  std::unique_ptr<window_> dialog_;
};

TEST_F(docktb_paint, the_close_box_by_state) {
  dock_all();
  // This bar leaves out the last argument that gives the other one its close box, so the same spot
  // must show bare title colour even when nothing is hot.
  const int32_t plain_bar = tb_->add_toolbar_("no box", dock_floating_, 1, 200, 300);
  plain(plain_bar, "p");
  const int32_t t = tb_->add_toolbar_("box", dock_floating_, 1, 400, 300, false, 0, true);
  plain(t, "a");
  show_all();
  activate_main();
  const int32_t cw = tw(t).client_width_();
  // The box starts 18 pixels from the right and 4 from the top, so one pixel further in each way
  // lands on its face. For a client width of 100 that is (83, 5).
  const int32_t bx = cw - 18 + 1, by = 4 + 1;  // inside the box, beside its glyph
  const uint32_t title = uint32_t(skin_.palette.color_tbbgtitle);
  const uint32_t hot = colour_of(skin_.sprites.dock_button[1].part[0]),
                 pressed = colour_of(skin_.sprites.dock_button[3].part[0]);
  EXPECT_EQ(pixel(plain_bar, tw(plain_bar).client_width_() - 17, 5), title);
  EXPECT_EQ(pixel(t, bx, by), title);
  move(tw(t), cw - 10, 10);
  EXPECT_EQ(pixel(t, bx, by), hot);
  down(tw(t), cw - 10, 10);
  EXPECT_EQ(pixel(t, bx, by), pressed);
  // The press is remembered while the pointer is away, so the box falls back to hot instead of
  // dark, and close_press_tb keeps its bar.
  move(tw(t), 10, 30);  // off the box with the button held: hot again
  EXPECT_EQ(tb_->close_press_tb, t);
  EXPECT_EQ(pixel(t, bx, by), hot);
  // Set by hand, as if the list of an end button were open. That state outranks the pending press:
  // the box is painted in plain title colour although close_press_tb is still set. It goes back to
  // 0 before the release so that the release is handled without an open list.
  tb_->endbtn_menu_tb = 5;
  tb_->paint_toolbar_(t, -1, -1);
  EXPECT_EQ(pixel(t, bx, by), title);
  tb_->endbtn_menu_tb = 0;
  up(tw(t), 10, 30);
}

// A bar off the screen is painted when it shows, with what changed while it was away.
TEST_F(docktb_paint, a_bar_changed_while_hidden_shows_its_new_look) {
  dock_all();
  const int32_t t = tb_->add_toolbar_("box", dock_floating_, 1, 400, 300, false, 0, true);
  plain(t, "a");
  show_all();
  const int32_t bx = tw(t).client_width_() - 17, by = 5;  // the title, beside the close box
  // The old colour is kept both to prove that the hidden bar's picture is stale and to put the
  // palette back at the end.
  const int32_t was = skin_.palette.color_tbbgtitle;
  ASSERT_EQ(pixel(t, bx, by), uint32_t(was));
  tw(t).hide_();
  skin_.palette.color_tbbgtitle = 0x123456;
  // A refresh of a hidden bar leaves its old pixels alone; the new colour has to come from the
  // paint that follows show_().
  tb_->refresh(t);
  EXPECT_EQ(pixel(t, bx, by), uint32_t(was));  // not painted while away
  tw(t).show_();
  // The paint need not have happened when show_() returns, so the pixel is polled instead of being
  // read once.
  EXPECT_TRUE(wait_for_([&] { return pixel(t, bx, by) == 0x123456u; }, 5000));
  skin_.palette.color_tbbgtitle = was;
}

TEST_F(docktb_paint, the_end_button_by_state) {
  dock_all();
  const int32_t t = tb_->add_toolbar_("one", dock_top_);
  plain(t, "a");
  const int32_t u = tb_->add_toolbar_("two", dock_top_);
  plain(u, "b");
  show_all();
  const int32_t w = rec(t).cx;
  // Samples 6 pixels before the bar's right end and 2 from the top, inside the end button. Along a
  // horizontal bar its sprites are 1 at rest, 2 hot and 3 with its list open.
  auto end_of = [&](int32_t bar) { return pixel(bar, rec(bar).cx - 6, 2); };
  EXPECT_EQ(end_of(t), colour_of(skin_.sprites.dock_end_button[1]));
  activate_main();
  move(tw(t), w - 6, 10);
  EXPECT_EQ(end_of(t), colour_of(skin_.sprites.dock_end_button[2]));
  click(tw(t), w - 6, 10);  // opens the list
  ASSERT_EQ(tb_->endbtn_menu_tb, t);
  // Bar number 0 repaints all the bars, not one.
  tb_->refresh(0);
  EXPECT_EQ(end_of(t), colour_of(skin_.sprites.dock_end_button[3]));
  // The cursor is passed in directly over the other bar's end button. It must stay at rest because
  // the list of the first bar is open.
  tb_->paint_toolbar_(u, rec(u).cx - 6, 10);
  EXPECT_EQ(end_of(u), colour_of(skin_.sprites.dock_end_button[1]));
  tb_->hide_menu_();
  // With the main window inactive nothing lights.
  make_dialog();
  dialog_->activate_();
  do_events_();
  tb_->timer_tick_();
  ASSERT_EQ(tb_->main_active, 0);
  // The position handed over is the one that lit the button before, so main_active being 0 is all
  // that can keep it dark.
  tb_->paint_toolbar_(t, w - 6, 10);
  EXPECT_EQ(end_of(t), colour_of(skin_.sprites.dock_end_button[1]));
}

TEST_F(docktb_paint, hot_pressed_inactive_and_open_buttons) {
  dock_all();
  const int32_t t = tb_->add_toolbar_("bar", dock_top_);
  plain(t, "a");
  // The last argument starts a group: it puts a separator before this button, which is sampled
  // further down.
  plain(t, "drop", dock_btn_dropdown_, true);
  const int32_t u = tb_->add_toolbar_("other", dock_top_);
  plain(u, "b");
  show_all();
  activate_main();
  // An untouched button has no face of its own, so this reading is the bar's background. It is the
  // reference for "not lit" in the rest of the test.
  const uint32_t band = face(t, 1);
  EXPECT_NE(band, body(1));
  move(tw(t), slot(t, 1).x + 12, 12);
  EXPECT_EQ(face(t, 1), body(1));
  down(tw(t), slot(t, 1).x + 12, 12);
  EXPECT_EQ(face(t, 1), body(3));
  // While the first button is held it owns the mouse: it drops from pressed to hot, and the button
  // now under the pointer does not light.
  move(tw(t), slot(t, 2).x + 5, 12);  // held, off the button: hot
  EXPECT_EQ(face(t, 1), body(1));
  EXPECT_EQ(face(t, 2), band);
  up(tw(t), slot(t, 2).x + 5, 12);
  // The separator before the second slot.
  EXPECT_EQ(pixel(t, slot(t, 2).x - 3, slot(t, 2).y + 5), colour_of(skin_.sprites.dock_separator[1]));
  // An open drop-down keeps its button pressed and lights nothing in other tool windows.
  click(tw(t), slot(t, 2).x + 5, 12);
  ASSERT_TRUE(tb_->menu_shown_(1));
  move(tw(u), slot(u, 1).x + 12, 12);
  // The hover is recorded for the other bar even though nothing is painted for it. Hit testing and
  // lighting are separate, and the open menu suppresses just the lighting.
  EXPECT_EQ(tb_->hover_hit.toolbar, u);
  EXPECT_EQ(face(t, 2), body(3));
  EXPECT_EQ(face(u, 1), band);
  tb_->hide_menu_();
  move(tw(t), slot(t, 1).x + 12, 12);
  EXPECT_EQ(face(t, 1), body(1));
  make_dialog();
  dialog_->activate_();
  do_events_();
  tb_->timer_tick_();
  tb_->refresh(t);
  // Losing the activation does not clear the hover record; the paint alone ignores it. A check of
  // hover_hit would therefore not tell whether the button looks hot.
  EXPECT_EQ(tb_->hover_hit.slot, 1);
  EXPECT_EQ(face(t, 1), band);
}

TEST_F(docktb_paint, vertical_windows_turn_separators_and_the_end_button) {
  dock_all();
  const int32_t t = tb_->add_toolbar_("side", dock_left_);
  plain(t, "a");
  plain(t, "b", dock_btn_plain_, true);
  show_all();
  const auto& s = slot(t, 2);
  ASSERT_EQ(s.x, 1);
  // The first button starts at 12 and takes 25, then the separator takes 4, which gives 41. The
  // separator fills 37 to 40, so the sample at 41 - 3 = 38 falls inside it.
  ASSERT_EQ(s.y, 12 + 25 + 4);
  EXPECT_EQ(pixel(t, s.x + 5, s.y - 3), colour_of(skin_.sprites.dock_separator[2]));
  // On a vertical bar the end button sits at the bottom and has its own sprites: 6 at rest and 7
  // hot.
  EXPECT_EQ(pixel(t, 2, rec(t).cy - 6), colour_of(skin_.sprites.dock_end_button[6]));
  activate_main();
  move(tw(t), 10, rec(t).cy - 6);
  EXPECT_EQ(pixel(t, 2, rec(t).cy - 6), colour_of(skin_.sprites.dock_end_button[7]));
  // A hit on the end button comes back as the negated bar number in the slot field, so it cannot
  // be mistaken for a real slot, which counts from 1.
  EXPECT_EQ(tb_->hit_test_toolbar_(t, 10, rec(t).cy - 6, false_).slot, -t);
}

TEST_F(docktb_paint, the_menu_bar_and_an_open_title) {
  dock_all();
  const int32_t t = tb_->add_toolbar_("menu", dock_top_, 1, -1, -1, true);
  title(t, "file", "File");
  show_all();
  activate_main();
  // The bar is painted in the menu background colour, so the palette must hold a colour above 0
  // for the next check to mean anything.
  ASSERT_GE(skin_.palette.color_bgmenu, 1);
  EXPECT_EQ(pixel(t, rec(t).cx - 3, 2), uint32_t(skin_.palette.color_bgmenu));
  click(tw(t), slot(t, 1).x + 5, 10);
  ASSERT_TRUE(tb_->menu_shown_(1));
  // An open title uses sprite 5, unlike an open drop-down button, which looks pressed with sprite
  // 3.
  EXPECT_EQ(face(t, 1), body(5));
  // The drop-down: its frame, and the row under the cursor.
  EXPECT_EQ(tb_->menu1_->client_surface_().colour_(0, 0), uint32_t(skin_.palette.color_popup_border));
}

TEST_F(docktb_paint, a_highlighted_row_and_the_shadow_band) {
  dock_all();
  const int32_t t = tb_->add_toolbar_("bar", dock_top_);
  std::string k = "drop", s = "Drop";
  int32_t icon = 0;
  const int32_t b = tb_->add_button_(t, k, s, dock_btn_dropdown_, &icon);
  tb_->add_menu_(b, "one", "One");
  tb_->add_menu_(b, "two", "Two");
  show_all();
  activate_main();
  click(tw(t), slot(t, 1).x + 5, 10);
  // A reference, not a copy: the later reads must see what each repaint of the menu has drawn.
  const surface_& m = tb_->menu1_->client_surface_();
  const uint32_t lit = colour_of(skin_.sprites.menu_row[1].part[5]);
  // Rows are 23 high below a 2 pixel edge, so the second runs from 25 to 47 and holds y = 30. The
  // samples sit 11 below each row's top, at 13 and 36, and at x = 80.
  move(*tb_->menu1_, 40, 30);
  EXPECT_EQ(m.colour_(80, 25 + 11), lit);
  EXPECT_NE(m.colour_(80, 2 + 11), lit);
  EXPECT_EQ(tb_->menu_hot_item, 2);
  EXPECT_EQ(tb_->menu_hot_key, "TWO");
  // The band right of and below the content holds the captured background, not the menu.
  EXPECT_NE(m.colour_(tb_->menu_width + 2, 30), lit);
  EXPECT_NE(m.colour_(tb_->menu_width + 2, 30), uint32_t(skin_.palette.color_popup_border));
  // Once the cursor is elsewhere, the timer's sweep takes the highlight away.
  inject_mouse_(mouse_type_::move, main_x + 400, main_y + 400);
  // The pointer left without a further move inside the menu, so nothing is cleared until this tick
  // compares the cursor with the menu.
  tb_->timer_tick_();
  EXPECT_EQ(tb_->menu_hot_shown, 0);
  EXPECT_NE(m.colour_(80, 25 + 11), lit);
}

TEST_F(docktb_paint, text_box_borders_follow_the_focus) {
  dock_all();
  const int32_t t = tb_->add_toolbar_("box", dock_top_);
  std::string k = "cmd", text = "abc";
  tb_->add_button_(t, k, text, dock_btn_textbox_, nullptr, false, "", false, false, 80);
  show_all();
  activate_main();
  // If the skin gave both borders one colour, the check after the click would pass without any
  // change of focus look.
  ASSERT_NE(skin_.palette.color_foc2_border, skin_.palette.color_text_border);
  const auto& s = slot(t, 1);
  EXPECT_EQ(pixel(t, s.x + 2, s.y + 2), uint32_t(skin_.palette.color_text_border));
  // One pixel below the border the box shows its own fill, so the border line at this spot is no
  // thicker than that.
  EXPECT_EQ(pixel(t, s.x + 10, s.y + 3), uint32_t(skin_.palette.color_main_menu));
  click(tw(t), s.x + 10, 10);
  EXPECT_EQ(pixel(t, s.x + 2, s.y + 2), uint32_t(skin_.palette.color_foc2_border));
}

TEST_F(docktb_paint, owner_drawn_buttons_stay_inside_their_face) {
  dock_all();
  const int32_t t = tb_->add_toolbar_("bar", dock_top_);
  std::string k = "color", s = "";
  tb_->add_button_(t, k, s, dock_btn_fixed_, nullptr, false, "", false, false, 60);
  tb_->button_cdraw_(1, true_);
  const int32_t v = tb_->add_toolbar_("vbar", dock_left_);
  // The same key yields the same button, as the second expected call shows with "2 1". The
  // owner-draw flag set on button 1 above therefore covers this slot too.
  tb_->add_button_(v, k, s, dock_btn_fixed_, nullptr, false, "", false, false, 60);
  std::vector<std::string> calls;
  constexpr uint32_t ink = 0x00FF00;
  tb_->UserDraw = [&](int32_t tb, int32_t b, const std::string& key, const std::string&, int32_t value, dc_* dc,
                      int32_t x, int32_t y, int32_t w, int32_t h, int32_t um, int16_t vert) {
    calls.push_back(std::to_string(tb) + " " + std::to_string(b) + " " + key + " " + std::to_string(value) + " " +
                    std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h) +
                    " " + std::to_string(um) + " " + std::to_string(vert));
    // Far larger than the button on purpose: whatever stays free of ink was protected by the
    // clipping, not by a modest handler.
    dc->fill_rectangle_({0, 0, 1000, 1000}, ink);
  };
  show_all();
  // Showing the bars has already called the handler, so those calls are dropped and the count
  // covers the one refresh below.
  calls.clear();
  tb_->refresh(0);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "1 1 COLOR 0 12 1 60 24 25 0");
  // On a vertical bar width and height arrive swapped, 24 by 60, and the last argument is -1
  // instead of 0.
  EXPECT_EQ(calls[1], "2 1 COLOR 0 1 12 24 60 25 -1");
  struct probe {
    // The ink starts 2 pixels inside the slot and stops short of its far edges. A horizontal slot
    // covers x 12 to 71 and y 1 to 24, yet the ink ends at 55 and 20.
    int32_t t, x, y;
    bool inked;
  };
  // Horizontal: x 14..55, y 3..20 (60 wide, 24 high at 12, 1). Vertical: x 3..20, y 14..55.
  // clang-format off
  const probe probes[] = {{t, 14, 3, true},  {t, 13, 10, false}, {t, 14, 2, false}, {t, 55, 20, true},
                          {t, 56, 10, false}, {t, 30, 21, false}, {v, 3, 14, true},  {v, 2, 20, false},
                          {v, 20, 55, true},  {v, 21, 30, false}, {v, 10, 56, false}};
  // clang-format on
  for (const probe& p : probes) EXPECT_EQ(pixel(p.t, p.x, p.y) == ink, p.inked) << p.t << " " << p.x << "," << p.y;
}

TEST_F(docktb_paint, embedded_windows_move_to_their_slot) {
  dock_all();
  window_options_ o;
  o.kind = window_kind_::child;
  o.parent = main_.get();
  o.width = 41, o.height = 21;
  auto box = create_window_(o);
  box->show_no_activate_();
  const int32_t t = tb_->add_toolbar_("bar", dock_top_);
  plain(t, "a");
  std::string k = "embed", s = "";
  tb_->add_button_(t, k, s, dock_btn_embedded_, nullptr, false, "", false, false, 100, 0, 0, "", box->handle_());
  show_all();
  // The window was created as a child of the main window; laying out the bar moves it under the
  // tool window.
  ASSERT_EQ(box->parent_(), &tw(t));
  // Both rectangles are in screen coordinates, so their difference is the position inside the bar
  // and can be compared with the slot.
  const pixel_rect_ r = box->window_rect_(), c = tw(t).client_rect_();
  EXPECT_EQ(r.left - c.left, slot(t, 2).x);
  EXPECT_EQ(r.top - c.top, slot(t, 2).y);
  EXPECT_EQ(slot(t, 2).x, 12 + 25);
  // Put away, the bar paints nothing until it shows, but what it holds follows its buttons at
  // once: a press may come before that paint.
  tw(t).hide_();
  // The flag is set directly, so the refresh has to notice it and close the gap: the second slot
  // moves left from 37.
  tb_->toolbars[size_t(t)].slots[1].visible = false_;
  tb_->refresh(t);
  ASSERT_LT(slot(t, 2).x, 12 + 25);
  EXPECT_EQ(box->window_rect_().left - tw(t).client_rect_().left, slot(t, 2).x);
}

}  // namespace
