// The layer manager driven through its table: moves and clicks on cells, popup commands, the
// in-place editor and the buttons, with scripted message and colour boxes over a real engine.
#include "dialogs/layers/ex_layers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../manager_fixture.h"
#include "platform/gdi/dc.h"
#include "platform/input/key_codes.h"
#include "shell/ui_metrics.h"
#include "support/screen_photo.h"
#include "ui/skin/blitters.h"

namespace {

// The y positions are built from it: the header takes one such height, then come 2 pixels, then
// the rows, so row 2 starts at 23 + 2 + 23 = 48 and row_y(2) is 56.
constexpr int32_t R = 23;  // list row height at 96 DPI
// A visible-area y inside layer row i.
int32_t row_y(int32_t i) { return R + 2 + (i - 1) * R + 8; }

// One page with the layers "Walls" (active) and "Doors".
class ex_layers_test : public manager_fixture_ {
 protected:
  void SetUp() override {
    manager_fixture_::SetUp();
    two_layers();
  }
  // Replaces the drawing with a new one, so a test can call it again to drop earlier changes.
  // Walls is layer 1 and Doors layer 2; their colours -1 and -2 are the values that DCOL.AUTO and
  // FCOL.NONE set.
  void two_layers() {
    eng.file_new_(false_, "");
    eng.page_add_("Plan", 297, 210);
    eng.layer_add_("Walls", true_, true_, -1, -2, 0, 0);
    eng.layer_add_("Doors", true_, true_, -1, -2, 0, 0);
    eng.layer_active_(1);
  }
  std::unique_ptr<ex_layers_> open() { return open_<ex_layers_>(); }
  static void move(ex_layers_& d, int32_t x, int32_t y) { manager_fixture_::move(d.table(), x, y); }
  static void click(ex_layers_& d, int32_t x, int32_t y, int32_t button = 1) {
    manager_fixture_::click(d.table(), x, y, button);
  }
};

// The second argument is the row's layer number, returned for the name column; other columns give
// fixed codes. Edges belong to the left: 246 still gives 7 and 247 is the first x of -3. From 607
// on the result is 0, the same as at x 2.
TEST(layer_cells, hit_ranges_give_shared_edges_to_the_left_column) {
  // clang-format off
  struct { int32_t x, cell; } cases[] = {{2, 0},   {3, -1},  {24, -1}, {25, -2}, {46, -2}, {47, 7},  {246, 7},
                                         {247, -3}, {300, -3}, {336, -3}, {337, -4}, {426, -4}, {427, -5},
                                         {516, -5}, {517, -6}, {560, -6}, {606, -6}, {607, 0}, {610, 0}};
  // clang-format on
  for (auto c : cases) EXPECT_EQ(layer_cell_at_(c.x, 7), c.cell) << "x " << c.x;
}

TEST_F(ex_layers_test, the_paint_records_the_cell_under_the_mouse) {
  auto d = open();
  struct {
    int32_t x, cell;
  } cases[] = {{300, -3}, {560, -6}, {610, 0}, {100, 2}};
  for (auto c : cases) {
    move(*d, c.x, row_y(2));
    EXPECT_EQ(d->hot_row_, 2);
    EXPECT_EQ(d->hot_cell_, c.cell) << "x " << c.x;
  }
  move(*d, 300, 5);  // over the header
  EXPECT_EQ(d->hot_row_, 0);
}

TEST_F(ex_layers_test, name_click_activates_then_renames_trimmed) {
  auto d = open();
  click(*d, 100, row_y(2));
  EXPECT_EQ(eng.layer_active_(), 2);
  EXPECT_FALSE(d->edit_->win_()->visible_());
  // The first click made the row active; only a click on the name of the already active layer
  // opens the editor.
  click(*d, 100, row_y(2));
  ASSERT_TRUE(d->edit_->win_()->visible_());
  EXPECT_EQ(d->edit_->text(), "Doors");
  d->edit_->text("   ");
  // Return ends the editing, and the three blanks are trimmed to an empty title, which is
  // accepted.
  inject_key_(key_type_::character, key_return_, 0, '\r');
  do_events_();
  EXPECT_EQ(eng.layer_title_(2), "");
  EXPECT_FALSE(d->edit_->win_()->visible_());
}

TEST_F(ex_layers_test, visible_and_editable_icons_toggle_with_any_button) {
  auto d = open();
  click(*d, 10, row_y(2), 2);
  EXPECT_EQ(eng.layer_atr_vis_(2), false_);
  click(*d, 10, row_y(2));
  EXPECT_EQ(eng.layer_atr_vis_(2), true_);
  click(*d, 30, row_y(1));
  EXPECT_EQ(eng.layer_atr_edt_(1), false_);
  EXPECT_GE(refs, 3);
}

// Attributes set in the table make no undo step, but the next save would write them: each marks
// the drawing changed, so that replacing or leaving it asks first.
TEST_F(ex_layers_test, attributes_set_in_the_table_mark_the_drawing_changed_without_an_undo_step) {
  // A row of the open popup clicked where it shows.
  auto pick = [](ex_layers_& d, const std::string& key) {
    ASSERT_TRUE(d.xpopup_->winex_visible_());
    // The popup keeps the items of its menus in one list, so those of other menus are skipped
    // without moving y. It starts at 2 and grows by each shown row's height; the click goes to the
    // row's middle.
    for (int32_t i = 1, y = 2; i <= d.xpopup_->count(); ++i) {
      const menu_item_rec_& it = d.xpopup_->item(i);
      if (it.owner_id != d.xpopup_->open_menu()) continue;
      if (it.key == key) return manager_fixture_::click(d.xpopup_->win_ex0_(), 40, y + it.height / 2);
      y += it.height;
    }
    FAIL() << "no row " << key;
  };
  // act makes the edit through the table and done reads the result back, so a case whose click
  // missed its cell is told apart from one that failed to mark the drawing.
  struct case_ {
    const char* name;
    std::function<void(ex_layers_&)> act;
    std::function<bool()> done;
  };
  const case_ cases[] = {
      {"visible", [](ex_layers_& d) { click(d, 10, row_y(2)); }, [&] { return eng.layer_atr_vis_(2) == false_; }},
      {"editable", [](ex_layers_& d) { click(d, 30, row_y(1)); }, [&] { return eng.layer_atr_edt_(1) == false_; }},
      {"line width",
       [&](ex_layers_& d) {
         click(d, 560, row_y(2));
         pick(d, "WID.4");
       },
       [&] { return eng.layer_atr_width_(2) == 4; }},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(c.name);
    // A new drawing for each case brings the changed flag back to false, so that it cannot be left
    // over from the case before.
    two_layers();
    ASSERT_EQ(eng.file_change_(), false_);
    auto d = open();
    c.act(*d);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(eng.file_change_(), true_);
    EXPECT_EQ(eng.states_count_(), 0);
    d.reset();
  }
}

TEST_F(ex_layers_test, width_four_paints_a_four_pixel_sample_line) {
  auto d = open();
  move(*d, 100, row_y(2));  // the row under the mouse is the popup's target
  d->xpopup__PopupMenuClick("WID.4");
  EXPECT_EQ(eng.layer_atr_width_(2), 4);
  move(*d, 100, 5);  // no hover box over the row
  dc_ dc(d->table().client_surface_());
  // Row 2 of the table spans y 48 to 70, and x 580 lies in the width column, which runs from 517
  // to 606.
  const int32_t t = R + 2 + R, x = 580;
  int32_t black = 0, first = -1;
  for (int32_t y = t; y < t + R; ++y)
    if (dc.get_pixel_(x, y) == 0) {
      if (first < 0) first = y;
      ++black;
    }
  EXPECT_EQ(black, 4);
  EXPECT_EQ(dc.get_pixel_(x, first + 3), 0u);  // one band, no gaps
  // Layer 1 keeps its one-pixel line.
  int32_t black1 = 0;
  for (int32_t y = R + 2; y < R + 2 + R; ++y) black1 += dc.get_pixel_(x, y) == 0;
  EXPECT_EQ(black1, 1);
}

TEST_F(ex_layers_test, popup_commands_set_attributes) {
  auto d = open();
  move(*d, 100, row_y(1));
  // The commands are applied in turn to the same layer, so each row also repeats what earlier ones
  // left: STL.3 keeps the colour 255, and the unknown NOPE changes nothing.
  struct {
    const char* key;
    int32_t dcol, fcol, style;
  } cases[] = {{"DCOL.RED", 255, -2, 0}, {"FCOL.SEA", 255, 16762880, 0}, {"FCOL.NONE", 255, -2, 0},
               {"STL.3", 255, -2, 3},    {"NOPE", 255, -2, 3},           {"DCOL.AUTO", -1, -2, 3}};
  for (auto c : cases) {
    d->xpopup__PopupMenuClick(c.key);
    EXPECT_EQ(eng.layer_atr_dcolor_(1), c.dcol) << c.key;
    EXPECT_EQ(eng.layer_atr_fcolor_(1), c.fcol) << c.key;
    EXPECT_EQ(eng.layer_atr_style_(1), c.style) << c.key;
  }
}

TEST_F(ex_layers_test, chosen_pure_black_is_taken_and_a_cancel_is_not) {
  auto d = open();
  move(*d, 100, row_y(1));
  // Starts from 255 so that both outcomes show: the cancel must leave it, and the chosen black,
  // stored as 0, must replace it. A colour of 0 thus cannot serve as the sign of a cancel.
  eng.layer_atr_dcolor_(1, 255);
  dialog_reply_ cancel;
  cancel.kind = dialog_kind_::colour;
  cancel.cancel = true;
  push_dialog_reply_(cancel);
  d->xpopup__PopupMenuClick("DCOL.RGB");
  EXPECT_EQ(eng.layer_atr_dcolor_(1), 255);
  dialog_reply_ black;
  black.kind = dialog_kind_::colour;
  black.colour = 0;
  push_dialog_reply_(black);
  d->xpopup__PopupMenuClick("DCOL.RGB");
  EXPECT_EQ(eng.layer_atr_dcolor_(1), 0);
}

TEST_F(ex_layers_test, delete_checks_come_in_order) {
  auto d = open();
  int16_t w = 1;
  // The circle lies on layer 2, so that layer's delete is refused at once, with no question first.
  ASSERT_GT(eng.add_circle_(10, 10, 5, -1, -2, 0, w, 2), 0);
  eng.layer_active_(2);
  d->layer_delete__Click();
  auto asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, lang_text_("message.layernotemptycantremove"));
  EXPECT_EQ(asked[0].style, box_ok_ + box_icon_info_);
  EXPECT_EQ(eng.layers_count_(), 2);

  eng.layer_active_(1);
  reply(answer_yes_);
  d->layer_delete__Click();
  asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, lang_text_("message.removelayerquestion", "'1 - Walls'"));
  ASSERT_EQ(eng.layers_count_(), 1);
  EXPECT_EQ(eng.layer_title_(1), "Doors");

  // Doors still holds the circle, yet the message is the one for a sole layer, so that check comes
  // before the one for objects.
  d->layer_delete__Click();  // the only layer, even one holding objects
  asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, lang_text_("message.layerisalonecantremove"));
  eng.state_undo_(1);
  EXPECT_EQ(eng.layers_count_(), 2);
}

TEST_F(ex_layers_test, add_scrolls_to_the_end_and_is_one_undo_step) {
  // Twelve more make 14 layers, enough for the list to scroll, and the added one is number 15. The
  // view must go to its end, with the new layer set as the one to rename.
  for (int i = 0; i < 12; ++i) eng.layer_add_("More", true_, true_, -1, -2, 0, 0);
  auto d = open();
  d->layer_addnew__Click();
  EXPECT_EQ(eng.layers_count_(), 15);
  EXPECT_EQ(eng.layer_active_(), 15);
  EXPECT_EQ(eng.layer_atr_fcolor_(15), -2);
  EXPECT_EQ(eng.layer_atr_width_(15), 1);
  EXPECT_GT(d->scroll_top_, 0);
  EXPECT_EQ(d->scroll_top_, d->vsc_->scrollmax_());
  EXPECT_EQ(d->rename_layer_, 15);
  eng.state_undo_(1);
  EXPECT_EQ(eng.layers_count_(), 14);
}

TEST_F(ex_layers_test, a_colour_cell_opens_its_popup_and_a_click_on_the_table_closes_it) {
  auto d = open();
  click(*d, 300, row_y(2));
  ASSERT_TRUE(d->xpopup_->winex_visible_());
  EXPECT_EQ(d->xpopup_->open_menu(), -3);
  EXPECT_EQ(d->popup_layer_, 2);
  // The press lands on the header, where there is no layer to pick, so it closes the popup and
  // layer 1 stays active.
  inject_mouse_at_(d->table(), mouse_type_::down, 100, 5, 1);  // over the header
  do_events_();
  EXPECT_FALSE(d->xpopup_->winex_visible_());
  EXPECT_EQ(eng.layer_active_(), 1);
}

// The colour and width lists in the Polish texts, measured with the real fonts: every row's ink
// spans its whole text, so the list is as wide as its painted rows need.
TEST_F(ex_layers_test, value_lists_show_their_whole_polish_texts) {
  ASSERT_EQ(load_language_(ARVEX_SOURCE_DIR "/resources/program_pl.lang"), true_);
  set_text_measurer_(nullptr);
  auto d = open();
  for (int32_t x : {300, 560}) {
    SCOPED_TRACE(x);
    click(*d, x, row_y(2));
    ASSERT_TRUE(d->xpopup_->winex_visible_());
    surface_ shot;
    ASSERT_TRUE(photograph_(d->xpopup_->win_ex0_(), shot));
    font_ f = ui_fixed_font_();
    f.weight = 400;
    dc_ dc(shot);
    dc.select_font_(f);
    const int32_t col = ui_metrics_.menu_row_h_, right = shot.width_() - 6;  // the frame stands there
    int32_t checked = 0;
    for (int32_t i = 1, y = 2; i <= d->xpopup_->count(); ++i) {
      const menu_item_rec_& it = d->xpopup_->item(i);
      if (it.owner_id != d->xpopup_->open_menu()) continue;
      if (it.text != "-") {
        // The background is sampled just left of the text in each row, so a row painted in another
        // colour is measured against its own.
        const uint32_t back = shot.colour_(col + 3, y + it.height / 2) & 0xFFFFFFu;
        int32_t first = -1, last = -1;
        for (int32_t xx = col + 4; xx < right; ++xx)
          for (int32_t yy = y + 2; yy < y + it.height - 2; ++yy)
            if ((shot.colour_(xx, yy) & 0xFFFFFFu) != back) {
              if (first < 0) first = xx;
              last = xx;
              break;
            }
        ASSERT_GE(first, 0) << it.text;
        // A cut text leaves less ink than its width.
        EXPECT_GE(last - first + 1, dc.text_extent_(it.text).cx - 3) << it.text;
        ++checked;
      }
      y += it.height;
    }
    // Guards against a pass with nothing measured, if no row belonged to the open menu.
    EXPECT_GE(checked, 5);
    inject_mouse_at_(d->table(), mouse_type_::down, 100, 5, 1);
    do_events_();
  }
}

TEST_F(ex_layers_test, a_wheel_notch_scrolls_one_row) {
  for (int i = 0; i < 12; ++i) eng.layer_add_("More", true_, true_, -1, -2, 0, 0);
  auto d = open();
  // A delta of -120 is one notch towards the user and moves the view down by one row, 23 pixels.
  // The 14 layers leave room to scroll, without which the top would stay at 0.
  inject_mouse_at_(d->table(), mouse_type_::wheel, 100, row_y(1), 0, 0, -120);
  do_events_();
  EXPECT_EQ(d->scroll_top_, R);
  inject_mouse_at_(d->table(), mouse_type_::wheel, 100, row_y(1), 0, 0, 120);
  do_events_();
  EXPECT_EQ(d->scroll_top_, 0);
}

TEST_F(ex_layers_test, shown_modally_and_closed_by_its_button) {
  ex_layers_ d(eng, host);
  bool ran = false;
  // The window is closed from within the callback, as show_modal_ holds the test until then. Its
  // title carries the page's name and number.
  d.show_modal_(nullptr, [&] {
    ran = true;
    EXPECT_TRUE(d.form().is_modal_());
    EXPECT_EQ(d.form().title_(), lang_text_("window.layers.title", "Plan", "1"));
    d.close_btn_->Click();
  });
  EXPECT_TRUE(ran);
}

}  // namespace
