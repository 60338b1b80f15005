// Ribbon popup items over the recording host: history steps, turns and mirrors of the
// selection, the view popup's replayed clicks through the drawing view's handlers, block rename
// and delete, with no main window behind them.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/zaz_class.h"
#include "mainwindow/commands/command_host_fixture.h"
#include "mainwindow/ribbon_events/ribbon_events.h"
#include "platform/services/dialogs.h"
#include "platform/window/inject.h"
#include "shell/language.h"

class ribbon_popups : public command_host_fixture {
 protected:
  void SetUp() override {
    command_host_fixture::SetUp();
    set_dialog_scripting_(true);
    clear_dialog_replies_();
    take_dialog_requests_();
    // The view's mouse reaches its handlers, as the main window routes it.
    host->view.view->on_mouse = [this](const mouse_event_& m) {
      view_input_& v = host->input;
      if (m.type == mouse_type_::down) v.client_MouseDown(m.button, m.shift, float(m.x), float(m.y));
      if (m.type == mouse_type_::move) v.client_MouseMove(m.buttons, m.shift, float(m.x), float(m.y));
      if (m.type == mouse_type_::up) v.client_MouseUp(m.button, m.shift, float(m.x), float(m.y));
    };
    eng().view_setting_(0, 0, 1, eng().page_active_());
    host->ref_(false_, false_);
  }
  void TearDown() override {
    clear_dialog_replies_();
    set_dialog_scripting_(false);
    command_host_fixture::TearDown();
  }

  void pick(const std::string& key) { ribbon_popup_item_(*host, key); }

  void selection_box(float& x1, float& y1, float& x2, float& y2) { eng().get_exarea_(x1, y1, x2, y2, true_); }
};

TEST_F(ribbon_popups, history_items_undo_and_redo_several_steps) {
  for (int i = 0; i < 3; ++i) line(0, float(i), 10, float(i));
  const int32_t top = eng().state_active_();
  pick("UNDO.3");
  EXPECT_EQ(eng().state_active_(), top - 3);
  pick("REDO.2");
  EXPECT_EQ(eng().state_active_(), top - 1);
  pick("REDO.1");
  EXPECT_EQ(eng().state_active_(), top);
  // More steps than the history holds, and counts that are no number, change nothing further.
  pick("REDO.9");
  pick("UNDO.x");
  pick("UNDO.");
  EXPECT_EQ(eng().state_active_(), top);
}

TEST_F(ribbon_popups, turns_and_mirrors_act_about_the_selection_box_centre_as_one_step) {
  struct case_ {
    const char* key;
    float x1, y1, x2, y2;      // the selected line's ends
    float ex1, ey1, ex2, ey2;  // the selection box afterwards
    const char* text;
  };
  const case_ cases[] = {
      {"ROTATE.L90", 0, 0, 20, 10, 5, -5, 15, 15, "change.trn.rotate"},
      {"ROTATE.R90", 0, 0, 20, 10, 5, -5, 15, 15, "change.trn.rotate"},
      {"ROTATE.180", 0, 0, 20, 10, 0, 0, 20, 10, "change.trn.rotate"},
      {"MIRROR.H", 10, 0, 30, 6, 10, 0, 30, 6, "change.trn.mirror"},
      {"MIRROR.V", 10, 0, 30, 6, 10, 0, 30, 6, "change.trn.mirror"},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(c.key);
    eng().select_clear_();
    line(c.x1, c.y1, c.x2, c.y2);
    eng().select_clear_();
    eng().select_box_(c.x1 - 1, c.y1 - 1, c.x2 + 1, c.y2 + 1);
    ASSERT_EQ(eng().select_info_(), 1);
    const int32_t states = eng().state_active_();
    pick(c.key);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    selection_box(x1, y1, x2, y2);
    EXPECT_NEAR(x1, c.ex1, 1e-4);
    EXPECT_NEAR(y1, c.ey1, 1e-4);
    EXPECT_NEAR(x2, c.ex2, 1e-4);
    EXPECT_NEAR(y2, c.ey2, 1e-4);
    EXPECT_EQ(eng().state_active_(), states + 1);
    EXPECT_EQ(eng().state_item_(eng().state_active_() - 1), lang_text_(c.text));
    eng().state_undo_(1);  // the turn
    eng().state_undo_(1);  // the line
  }
}

TEST_F(ribbon_popups, a_mirror_moves_each_object_to_the_other_side_of_the_box_centre) {
  // Box x 10..30: mirrored about x = 20, the short line at the left edge goes to the right edge.
  line(10, 0, 12, 6);
  line(20, 0, 30, 6);
  eng().select_box_(9, -1, 31, 7);
  ASSERT_EQ(eng().select_info_(), 2);
  eng().select_box_(27, -1, 31, 7);
  ASSERT_EQ(eng().select_info_(), 0);
  eng().select_box_(9, -1, 31, 7);
  pick("MIRROR.H");
  eng().select_box_(27, -1, 31, 7);
  EXPECT_EQ(eng().select_info_(), 1);
  eng().select_box_(9, -1, 11, 7);
  EXPECT_EQ(eng().select_info_(), 0);
}

TEST_F(ribbon_popups, replayed_clicks_run_the_tool_at_the_popup_point_and_release_the_lock) {
  // A line selected and the move tool: the first replayed click takes the base point, the
  // second, after the cursor moved on, moves the line by the difference.
  line(0, 0, 10, 0);
  eng().select_box_(-1, -1, 11, 1);
  entry->gocmd_("move");
  ASSERT_EQ(host->state.ds_.tool_name_, "MOVE");
  const pixel_point_ a = pixel_of(0, 0), b = {a.x + 40, a.y - 20};
  float ax = 0, ay = 0, bx = 0, by = 0;
  convert(a, ax, ay);
  pick("POPUP.OK");
  EXPECT_EQ(host->state.ds_.tool_step_, 1);
  convert(b, bx, by);
  pick("POPUP.OK");
  EXPECT_EQ(host->state.ds_.tool_step_, 0);
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  selection_box(x1, y1, x2, y2);
  EXPECT_NEAR(x1, bx - ax, 1e-3);
  EXPECT_NEAR(y1, by - ay, 1e-3);
  // The engine converts freely again.
  float cx = 0, cy = 0;
  convert(a, cx, cy);
  EXPECT_FLOAT_EQ(cx, ax);
  EXPECT_FLOAT_EQ(cy, ay);
}

TEST_F(ribbon_popups, the_end_item_clicks_with_ctrl_and_the_ok_item_without) {
  // The selection tool adds a Ctrl-clicked object to the selection; a plain click replaces it.
  struct case_ {
    const char* key;
    int32_t selected;
    float low_y;  // the selection box's lower edge afterwards
  };
  for (const case_& c : {case_{"POPUP.END", 2, 0}, case_{"POPUP.OK", 1, 20}}) {
    SCOPED_TRACE(c.key);
    TearDown();
    SetUp();
    line(0, 0, 40, 0);
    line(0, 20, 40, 20);
    host->ref_(false_, false_);
    eng().select_box_(-1, -1, 41, 1);
    ASSERT_EQ(eng().select_info_(), 1);
    // The pointer rests away from both; the popup was opened on the second line.
    point_at(pixel_of(20, 60));
    float x = 0, y = 0;
    convert(pixel_of(20, 20), x, y);
    pick(c.key);
    EXPECT_EQ(eng().select_info_(), c.selected);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    selection_box(x1, y1, x2, y2);
    EXPECT_FLOAT_EQ(std::min(y1, y2), c.low_y);
    EXPECT_FLOAT_EQ(std::max(y1, y2), 20);
    EXPECT_EQ(host->state.ds_.tool_step_, 0);
  }
}

TEST_F(ribbon_popups, the_end_item_after_two_polyline_clicks_finishes_three_vertices) {
  entry->gocmd_("polyline");
  ASSERT_EQ(host->state.ds_.tool_name_, "POLYLINE");
  const size_t before = eng().store.live.objects.size();
  for (const pixel_point_ p : {pixel_of(0, 0), pixel_of(30, 0)}) {
    point_at(p);
    inject_mouse_at_(*host->view.view, mouse_type_::down, p.x, p.y, button_left_);
    inject_mouse_at_(*host->view.view, mouse_type_::up, p.x, p.y, button_left_);
  }
  ASSERT_EQ(eng().store.live.objects.size(), before);  // still being drawn
  // The popup opened at (30, 20): its end item clicks there and ends the figure.
  float x = 0, y = 0;
  convert(pixel_of(30, 20), x, y);
  pick("POPUP.END");
  ASSERT_GT(eng().store.live.objects.size(), before);
  const object_rec_& o = eng().object_(int32_t(eng().store.live.objects.size() - 1));
  ASSERT_EQ(o.type, ot_polyline_);
  const polyline_rec_& p = eng().store.live.polylines[size_t(o.index)];
  ASSERT_EQ(std::abs(p.count), 3);
  EXPECT_NEAR(p.x[3], x, 1e-3);
  EXPECT_NEAR(p.y[3], y, 1e-3);
  EXPECT_EQ(host->state.ds_.tool_step_, 0);
  EXPECT_EQ(host->state.ds_.tool_name_, "POLYLINE");
}

TEST_F(ribbon_popups, cancel_drops_the_running_figure) {
  line(0, 0, 10, 0);
  eng().select_box_(-1, -1, 11, 1);
  entry->gocmd_("move");
  float x = 0, y = 0;
  convert(pixel_of(0, 0), x, y);
  pick("POPUP.OK");
  ASSERT_EQ(host->state.ds_.tool_step_, 1);
  pick("POPUP.CANCEL");
  EXPECT_EQ(host->state.ds_.tool_step_, 0);
  EXPECT_EQ(host->state.ds_.tool_name_, "MOVE");
}

TEST_F(ribbon_popups, a_block_is_renamed_trimmed_and_deleted_only_when_no_longer_placed) {
  line(0, 0, 10, 0);
  eng().select_box_(-1, -1, 11, 1);
  const int32_t block = eng().block_create_("first", 0, 0, false_);
  ASSERT_GT(block, 0);
  host->state.block_to_insert_ = block;
  take_dialog_requests_();
  push_dialog_reply_({.kind = dialog_kind_::input_box, .text = "  named  "});
  pick("BLOCK.RENAME");
  EXPECT_EQ(eng().blocks_name_(block), "named");
  push_dialog_reply_({.kind = dialog_kind_::input_box, .cancel = true});
  pick("BLOCK.RENAME");
  EXPECT_EQ(eng().blocks_name_(block), "named");
  take_dialog_requests_();
  // Placed in the drawing: refused, and the user told so.
  eng().state_begin_();
  const int32_t insert = eng().add_block_(block, 50, 50);
  eng().state_save_("insert");
  ASSERT_GT(insert, 0);
  const int32_t blocks = eng().blocks_count_();
  push_dialog_reply_({.kind = dialog_kind_::message_box, .answer = answer_ok_});
  pick("BLOCK.DELETE");
  EXPECT_EQ(eng().blocks_count_(), blocks);
  auto asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, lang_text_("message.cantdeleteblock"));
  // No longer placed: deleted without a word.
  eng().state_undo_(1);
  host->state.block_to_insert_ = block;
  pick("BLOCK.DELETE");
  EXPECT_EQ(eng().blocks_count_(), blocks - 1);
  EXPECT_TRUE(take_dialog_requests_().empty());
}
