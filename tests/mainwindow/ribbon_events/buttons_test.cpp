// Ribbon button events over the recording host, raised by the ribbon as the main window joins
// them: display switches, background, navigation, the style group, words by second key, and the
// steps every press ends with. The keys that reach the buttons go along the user's road, on the
// real main window.
#include <string>
#include <vector>

#include "ribbon_fixture.h"
#include "ribbon_host_fixture.h"
#include "shell/language.h"

class ribbon_buttons : public ribbon_host_fixture {
 protected:
  // Matches the whole recorded text, not a part of it.
  bool recorded(const std::string& call) {
    for (const std::string& c : host->calls)
      if (c == call) return true;
    return false;
  }
};
class ribbon_keys : public ribbon_fixture {};

// Each letter of the button text is one switch, upper case for on. Button 3 on "BBBB" gives "BBbB"
// and turns only the line widths off; button 4 flips its letter but leaves these three engine
// switches alone.
TEST_F(ribbon_buttons, display_switches_flip_one_letter_and_set_their_engine_switch) {
  struct case_ {
    int16_t button;
    const char* before;
    const char* after;
    flag16_ colour, style, width;  // the engine's switches afterwards
  };
  // clang-format off
  const case_ cases[] = {
      {3, "BBBB", "BBbB", true_, true_, false_},  {3, "BBbB", "BBBB", true_, true_, true_},
      {1, "BBBB", "bBBB", false_, true_, true_},  {2, "BbBB", "BBBB", true_, true_, true_},
      {2, "BBBB", "BbBB", true_, false_, true_},  {4, "BBBB", "BBBb", true_, true_, true_},
      {4, "bbbb", "bbbB", true_, true_, true_},   {2, "BB", "BB", true_, true_, true_},  // too short: nothing
  };
  // clang-format on
  for (const case_& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " button " + std::to_string(c.button));
    // All three go back on before each case, since the previous one may have left a switch off.
    // The case "bbbb" with button 4 then shows that a press sets only its own switch: the other
    // letters are lower case, yet the engine's switches stay on.
    eng().attrib_color_(true_);
    eng().attrib_style_(true_);
    eng().attrib_width_(true_);
    rb().buttontext_("PVIEWG", c.before);
    const int32_t states = eng().state_active_();
    rb().ButtonClick("PVIEWG", c.button);
    EXPECT_EQ(rb().buttontext_("PVIEWG"), c.after);
    EXPECT_EQ(eng().attrib_color_(), c.colour);
    EXPECT_EQ(eng().attrib_style_(), c.style);
    EXPECT_EQ(eng().attrib_width_(), c.width);
    // A display switch is no change to the drawing and adds no undo step.
    EXPECT_EQ(eng().state_active_(), states);
  }
}

TEST_F(ribbon_buttons, background_buttons_set_colour_and_state_text_and_greys_keep_the_text) {
  const int32_t states = eng().state_active_();
  rb().ButtonClick("PVCBG", 1);
  EXPECT_EQ(eng().backcolor_(), 0xFFFFFF);
  EXPECT_EQ(rb().buttontext_("PVCBG"), "Bbc");
  rb().ButtonClick("PVCBG", 3);
  EXPECT_EQ(eng().backcolor_(), 0xC8C8C8);
  EXPECT_EQ(rb().buttontext_("PVCBG"), "bbC");
  // The menu's greys change the colour only: the text stays "bbC" from button 3, though the
  // background is now 100 and not 200 per channel.
  rb().PopupMenuClick("BGCOL.03", 3);
  EXPECT_EQ(eng().backcolor_(), 0x646464);  // RGB(100, 100, 100)
  EXPECT_EQ(rb().buttontext_("PVCBG"), "bbC");
  rb().PopupMenuClick("BGCOL.01", 1);
  EXPECT_EQ(eng().backcolor_(), 0xC8C8C8);
  EXPECT_EQ(eng().state_active_(), states);
}

// Buttons 1 to 4 go to the first, previous, next and last entry. The cases form one walk, each
// starting on the page the last one left: 1, 1, 3, 3, 2, 1, 2, 2. Steps at either end stay where
// they are.
TEST_F(ribbon_buttons, navigation_steps_within_the_tables_and_refills_the_lists) {
  eng().page_add_("second", 210, 297);
  eng().page_add_("third", 210, 297);
  eng().page_active_(1);
  const int32_t states = eng().state_active_();
  struct case_ {
    const char* group;
    int16_t button;
    int16_t page;
  };
  const case_ cases[] = {{"PAGES_NAV", 2, 1}, {"PAGES_NAV", 4, 3}, {"PAGES_NAV", 3, 3}, {"PAGES_NAV_EX", 2, 2},
                         {"PAGES_NAV", 1, 1}, {"PAGES_NAV", 3, 2}, {"PAGES_NAV", 5, 2}};
  for (const case_& c : cases) {
    // Emptied for each press, so that an earlier refill can't count for this one.
    host->calls.clear();
    rb().ButtonClick(c.group, c.button);
    EXPECT_EQ(eng().page_active_(), c.page) << c.group << " " << c.button;
    // The lists are refilled for buttons 1 to 4 even when the page doesn't move, as in the first
    // case; button 5 refills nothing.
    EXPECT_EQ(recorded("ref_pages") && recorded("ref_layers"), c.button <= 4) << c.group << " " << c.button;
  }
  eng().dimstyle_add_("second style");
  eng().dimstyle_active_(1);
  host->calls.clear();
  rb().ButtonClick("DIMSTYLES_NAV", 4);
  EXPECT_EQ(eng().dimstyle_active_(), eng().dimstyles_count_());
  EXPECT_TRUE(recorded("ref_dstyles"));
  rb().ButtonClick("DIMSTYLES_NAV", 1);
  EXPECT_EQ(eng().dimstyle_active_(), 1);
  EXPECT_EQ(eng().state_active_(), states);
}

TEST_F(ribbon_buttons, the_style_group_adds_and_deletes_a_style_as_one_step_each) {
  const int32_t styles = eng().dimstyles_count_(), states = eng().state_active_();
  rb().ButtonClick("DIMSTYLES_EDIT", 1);
  ASSERT_EQ(eng().dimstyles_count_(), styles + 1);
  // The new style becomes the active one, so the delete button below acts on it.
  EXPECT_EQ(eng().dimstyle_active_(), styles + 1);
  EXPECT_EQ(eng().dimstyles_title_(int16_t(styles + 1)), lang_text_("common.dims.new"));
  EXPECT_EQ(eng().state_active_(), states + 1);
  // The name of the latest step sits one below the active state number.
  EXPECT_EQ(eng().state_item_(eng().state_active_() - 1), lang_text_("change.dimstyle.add"));
  // The delete asks first: No keeps the style and records nothing, Yes removes it in one step.
  push_dialog_reply_({.kind = dialog_kind_::message_box, .answer = answer_no_});
  rb().ButtonClick("DIMSTYLES_EDIT", 2);
  EXPECT_EQ(eng().dimstyles_count_(), styles + 1);
  EXPECT_EQ(eng().state_active_(), states + 1);
  push_dialog_reply_({.kind = dialog_kind_::message_box, .answer = answer_yes_});
  rb().ButtonClick("DIMSTYLES_EDIT", 2);
  EXPECT_EQ(eng().dimstyles_count_(), styles);
  EXPECT_EQ(eng().state_active_(), states + 2);
  EXPECT_EQ(eng().state_item_(eng().state_active_() - 1), lang_text_("change.dimstyle.del"));
}

TEST_F(ribbon_buttons, a_press_runs_the_word_of_the_second_key) {
  struct case_ {
    const char* key;
    const char* key2;  // set before the press; "" keeps what the build gave
    const char* tool;  // the current tool afterwards
  };
  // clang-format off
  const case_ cases[] = {
      {"LINE", "", "LINE"},          {"ARC", "", "ARC.R"},           {"ARC", "ARC.3P", "ARC.3P"},
      {"CIRCLE", "CIRCLE.2P", "CIRCLE.2P"}, {"SELECT_STD", "", "SELECT"}, {"line", "", "SELECT"},  // case matters
      {"ZOOM_AREA", "", "ZOOM_AREA"}, {"DIM.F", "", "DIM.F"},          {"ARRAY", "ARRAY.CIRC", "ARRAY.CIRC"},
      {"PASTESPECIAL", "", "SELECT"},   // its commands are its items
  };
  // clang-format on
  for (const case_& c : cases) {
    // Back to SELECT before each case, so a press that starts no tool is seen as "SELECT" and not
    // as the tool of the case before.
    entry->gocmd_("select");
    // A second key stays set for later cases, so the plain ARC case has to come before the one
    // that sets ARC.3P.
    if (*c.key2) rb().buttonkey2_(c.key, c.key2);
    rb().ButtonClick(c.key, 0);
    EXPECT_EQ(host->state.ds_.tool_name_, c.tool) << c.key << " " << c.key2;
  }
}

TEST_F(ribbon_buttons, undo_group_undoes_and_redoes_and_a_missing_file_button_does_nothing) {
  // Two lines give the history something to undo; button 1 goes one state back and button 2
  // returns to it.
  line(0, 0, 10, 0);
  line(0, 5, 10, 5);
  const int32_t active = eng().state_active_();
  rb().ButtonClick("UNDO", 1);
  EXPECT_EQ(eng().state_active_(), active - 1);
  rb().ButtonClick("UNDO", 2);
  EXPECT_EQ(eng().state_active_(), active);
  rb().ButtonClick("FILE", 4);
  EXPECT_EQ(eng().state_active_(), active);
  // The FILE press must not raise a dialog either.
  EXPECT_TRUE(take_dialog_requests_().empty());
}

TEST_F(ribbon_buttons, every_press_ends_the_pending_block_and_checks_the_side_panel_buttons) {
  const char* const edits[] = {"EDIT1_SHOW", "EDIT2_SHOW", "EDIT3_SHOW", "EDIT4_SHOW", "EDIT5_SHOW"};
  auto checked = [&](const char* k) { return rb().buttonchecked_(k) == true_; };
  // All six start unchecked, so a check seen below was set by the press under test.
  for (const char* k : edits) rb().buttonchecked_(k, false);
  rb().buttonchecked_("BLOCK_SHOW", false);
  // The command entry's refresh call keeps a block chosen in the blocks list.
  host->state.block_to_insert_ = 3;
  host->state.side_panel_mode_ = 2;
  // Called directly with an empty key, past the ribbon's own event. Mode 2 checks all five edit
  // buttons and leaves BLOCK_SHOW off.
  ribbon_button_click_(*host, "", 0);
  EXPECT_EQ(host->state.block_to_insert_, 3);
  for (const char* k : edits) EXPECT_TRUE(checked(k)) << k;
  EXPECT_FALSE(checked("BLOCK_SHOW"));
  // Any press, even of a key without a row, cancels it.
  host->state.side_panel_mode_ = 1;
  // Mode 1 is the reverse case and checks BLOCK_SHOW.
  rb().ButtonClick("PRINTING.PAGESIZE", 0);
  EXPECT_EQ(host->state.block_to_insert_, 0);
  EXPECT_TRUE(checked("BLOCK_SHOW"));
  for (const char* k : edits) rb().buttonchecked_(k, false);
  rb().buttonchecked_("BLOCK_SHOW", false);
  // With mode 0 a press checks none of them, so the cleared buttons stay cleared.
  host->state.side_panel_mode_ = 0;
  rb().ButtonClick("NO_SUCH_KEY", 0);
  for (const char* k : edits) EXPECT_FALSE(checked(k)) << k;
  EXPECT_FALSE(checked("BLOCK_SHOW"));
}

TEST_F(ribbon_keys, ribbon_keys_reach_tabs_and_buttons_of_the_main_window) {
  line(0, 0, 10, 0);
  line(0, 5, 10, 5);
  // The box spans y from -1 to 1 and so takes the line at y 0 but not the one at y 5.
  engine->select_box_(-1, -1, 11, 1);
  ASSERT_EQ(engine->select_info_(), 1);
  std::vector<std::string> pressed;
  // The ribbon's own handler is kept and called from the new one, so presses are noted and still
  // take effect. The new handler refers to locals of this test, so no press may be raised after
  // the body ends.
  auto own = rb().ButtonClick;
  rb().ButtonClick = [&](const std::string& k, int16_t i) {
    pressed.push_back(k);
    own(k, i);
  };
  // Set so that the key can be seen to end a pending block just as a mouse press does.
  mdi->state_().block_to_insert_ = 2;
  rb().tab_id_(1);
  ASSERT_EQ(rb().tabid2key_(rb().tab_id_()), "STD");
  // Ctrl+K: ARRANGE's "to back" while STD is active, one step of its own.
  const int32_t steps = engine->state_active_();
  mdi->common_keydown_(int16_t('K'), 2);
  EXPECT_EQ(pressed, std::vector<std::string>{"ARR_BACK"});
  EXPECT_EQ(mdi->state_().block_to_insert_, 0);
  EXPECT_EQ(engine->state_active_(), steps + 1);
  EXPECT_EQ(engine->state_item_(engine->state_active_() - 1), lang_text_("change.arrange.2back"));
  // F8 switches the tab without a button press; the list checked after Delete holds no entry for
  // it.
  mdi->common_keydown_(119, 0);  // F8
  EXPECT_EQ(rb().tabid2key_(rb().tab_id_()), "VIEW");
  // Delete removes the selection, and only it.
  mdi->common_keydown_(46, 0);
  EXPECT_EQ(pressed, (std::vector<std::string>{"ARR_BACK", "DELETE"}));
  EXPECT_EQ(engine->select_info_(), 0);
  // Selecting everything now finds one object, the line at y 5.
  engine->select_all_();
  EXPECT_EQ(engine->select_info_(), 1);
}
