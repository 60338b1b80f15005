// The docking toolbars' event handlers over the recording host, raised by the control as the
// main window joins them: the words of buttons and menu rows, the attribute, colour, layer, page,
// dimension-style, toolbar and view rows, and the command box, with no main window behind them.
#include <string>
#include <vector>

#include "classic_host_fixture.h"
#include "shell/language.h"

// Raises toolbar events through click, pick, PressEnter or a direct handler call, and checks what
// comes out at the other end. Words for the command entry and requests to the window land in the
// recording host; attributes land in host->state; layers, pages, styles and undo steps land in the
// engine. Replies to dialogs are queued before the event that opens them and the requests are
// collected afterwards. The records add up, so a test empties them before the event whose effect
// it compares as a whole.
class classic_handlers : public classic_host_fixture {};

TEST_F(classic_handlers, buttons_send_the_word_of_their_second_key) {
  // An empty word means that the click must send nothing. The words cannot be worked out from the
  // keys: ARR.MIN.H goes with a2minv, and ARR.MIN.W in the next test with a2minh.
  const struct {
    const char* button;
    const char* word;
    // clang-format off
  } cases[] = {{"LINE", "line"},       {"POINTER", "select"},      {"ZOOM_ALL", "zoomall"},
               {"ARR.MIN.H", "a2minv"}, {"LAYER.M2AL", "move2actlayer"}, {"TOOLS.BLOCKS.EXPL", "block.break"},
               {"COLOR1", ""},          {"PAGE", ""}};
  // clang-format on
  for (const auto& c : cases) {
    // Reading the words also empties them, so the second call returns just what this click sent.
    words();
    click(c.button);
    EXPECT_EQ(words(), *c.word ? std::vector<std::string>{c.word} : std::vector<std::string>{}) << c.button;
  }
  // The body of a split button runs the variant its second key names.
  tb->button_key2_(tb->key2id_("CIRCLE"), "CIRCLE.2P");
  words();
  click("CIRCLE");
  EXPECT_EQ(words(), std::vector<std::string>{"circle2p"});
}

TEST_F(classic_handlers, menu_rows_send_their_words_and_other_rows_none) {
  const struct {
    const char* owner;
    const char* key;
    const char* word;
    // clang-format off
  } cases[] = {{"TRANS", "ARR.MIN.W", "a2minh"}, {"EDIT", "PASTE.SPC", "pastestd"},
               {"DESIGN", "LAYER.ADD", "layeradd"}, {"DESIGN", "PRINTAREA.SIZE.ASP2", "getpsall"},
               {"HELP", "HELP.ABOUT", "about"},     {"FILE", "PRINTP", "printp"},
               {"VIEW", "TABS", ""},                {"LAYER", "LAYER.9", ""},
               {"PAGE", "PAGE.0", ""},              {"PAGE", "PAGE.999", ""}};
  // clang-format on
  for (const auto& c : cases) {
    words();
    pick(c.owner, c.key);
    EXPECT_EQ(words(), *c.word ? std::vector<std::string>{c.word} : std::vector<std::string>{}) << c.key;
  }
  // LAYER.9, PAGE.0 and PAGE.999 name no layer or page of this drawing, so the rows above must
  // have left both active numbers at 1.
  EXPECT_EQ(eng().page_active_(), 1);
  EXPECT_EQ(eng().layer_active_(), 1);
}

TEST_F(classic_handlers, attribute_rows_set_the_current_value_and_recolour_a_selection_in_one_step) {
  select_lines(3);
  // Steps are compared with this count, since selecting the lines may already have left some in
  // the history.
  const int32_t states = eng().states_count_();
  pick("COLOR2", "COLOR2.GREEN");
  EXPECT_EQ(host->state.attr_fcolor_, 0x00C800);
  EXPECT_EQ(eng().states_count_(), states + 1);
  // The title of the step just made is read one place below the active state.
  EXPECT_EQ(eng().state_item_(eng().state_active_() - 1), lang_text_("change.atr.fcolor"));
  for (int32_t r = 1; r <= 3; ++r) EXPECT_EQ(eng().object_(r).fill_color, 0x00C800) << r;

  // Nothing selected: the current style only, no step.
  eng().select_clear_();
  pick("LSTYLE", "LSTYLE.3");
  EXPECT_EQ(host->state.attr_style_, 3);
  EXPECT_EQ(eng().states_count_(), states + 1);
  pick("LWIDTH", "LWIDTH.BYBLOCK");
  // Values taken from elsewhere are stored as negative codes; BYBLOCK is -3 here, where a plain
  // row such as LSTYLE.3 stores its own number.
  EXPECT_EQ(host->state.attr_width_, -3);
  EXPECT_EQ(eng().states_count_(), states + 1);
}

TEST_F(classic_handlers, the_colour_dialog_rows_take_the_chosen_colour_and_a_cancel_changes_nothing) {
  select_lines(1);
  const int32_t states = eng().states_count_();
  dialog_reply_ cancel;
  cancel.kind = dialog_kind_::colour;
  cancel.cancel = true;
  // The reply has to be waiting before the row is picked, because the dialog is answered while
  // pick runs.
  push_dialog_reply_(cancel);
  pick("COLOR2", "COLOR2.RGB");
  // The fill colour still has its starting value -2, no fill, so the cancelled dialog stored
  // nothing.
  EXPECT_EQ(host->state.attr_fcolor_, -2);
  EXPECT_EQ(eng().states_count_(), states);
  dialog_reply_ chosen;
  chosen.kind = dialog_kind_::colour;
  chosen.colour = 0x123456;
  push_dialog_reply_(chosen);
  pick("COLOR1", "COLOR1.RGB");
  EXPECT_EQ(host->state.attr_dcolor_, 0x123456);
  EXPECT_EQ(eng().object_(1).draw_color, 0x123456);
  EXPECT_EQ(eng().states_count_(), states + 1);
  // One request for each pick: the cancelled row did open its dialog as well.
  EXPECT_EQ(take_dialog_requests_().size(), 2u);
}

TEST_F(classic_handlers, layer_rows_toggle_by_their_icon_zones_and_activate_by_their_text) {
  ASSERT_GE(eng().layer_add_("Walls", true_, true_, -1, -2, 0, 1), 1);
  // Layer 1 is made active so that the later change to layer 2 can be seen.
  eng().layer_active_(1);
  ASSERT_EQ(eng().layers_count_(), 2);
  // The last argument is the x of the click within the row. The row's two 16-pixel icons are
  // painted from x 4 and x 20, so 5 meets the visibility icon, 25 the editing icon, and 40 lies
  // beyond both.
  pick("LAYER", "LAYER.2", 5);
  EXPECT_EQ(eng().layer_atr_vis_(2), false_);
  EXPECT_EQ(eng().layer_active_(), 1);
  pick("LAYER", "LAYER.2", 25);
  EXPECT_EQ(eng().layer_atr_edt_(2), false_);
  EXPECT_EQ(eng().layer_active_(), 1);
  pick("LAYER", "LAYER.2", 40);
  EXPECT_EQ(eng().layer_active_(), 2);
  // Activating by the text leaves the two flags as the icon clicks set them.
  EXPECT_EQ(eng().layer_atr_vis_(2), false_);
  EXPECT_EQ(eng().layer_atr_edt_(2), false_);
  // A shortcut reports x 0: it activates as well.
  pick("LAYER", "LAYER.1", 0);
  EXPECT_EQ(eng().layer_active_(), 1);
}

TEST_F(classic_handlers, page_rows_activate_their_page) {
  ASSERT_GE(eng().page_add_("Sheet B", 297, 210), 1);
  pick("PAGE", "PAGE.2");
  EXPECT_EQ(eng().page_active_(), 2);
}

TEST_F(classic_handlers, dimension_style_rows_add_a_style_and_delete_only_what_can_go) {
  select_lines(1);  // a first step, so that the history counts from it
  ASSERT_EQ(eng().dimstyles_count_(), 1);
  const int32_t states = eng().states_count_();
  pick("DESIGN", "DIMSTYLE.ADD");
  ASSERT_EQ(eng().dimstyles_count_(), 2);
  EXPECT_EQ(eng().dimstyle_active_(), 2);
  EXPECT_EQ(eng().dimstyles_title_(2), lang_text_("common.dims.new"));
  EXPECT_EQ(eng().states_count_(), states + 1);
  EXPECT_EQ(eng().state_item_(eng().state_active_() - 1), lang_text_("change.dimstyle.add"));

  // Queues the answer to one message box; answers are used up in the order they were queued.
  auto answer = [](int32_t a) {
    dialog_reply_ r;
    r.kind = dialog_kind_::message_box;
    r.answer = a;
    push_dialog_reply_(r);
  };
  answer(answer_no_);
  pick("DESIGN", "DIMSTYLE.DEL");
  EXPECT_EQ(eng().dimstyles_count_(), 2);
  // Taking the requests empties the list, so the count of three further down starts after this
  // question.
  const auto asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, lang_text_("message.dimstyledel", lang_text_("common.dims.new")));

  answer(answer_yes_);
  pick("DESIGN", "DIMSTYLE.DEL");
  EXPECT_EQ(eng().dimstyles_count_(), 1);
  // One step for adding and one for deleting; the deletion answered with no made none.
  EXPECT_EQ(eng().states_count_(), states + 2);
  EXPECT_EQ(eng().state_item_(eng().state_active_() - 1), lang_text_("change.dimstyle.del"));

  // The last style stays, with the reason and no step.
  answer(answer_yes_);
  // Refusing takes two boxes: the question, answered yes, and then the message with the reason,
  // closed with OK.
  answer(answer_ok_);
  pick("DESIGN", "DIMSTYLE.DEL");
  EXPECT_EQ(eng().dimstyles_count_(), 1);
  EXPECT_EQ(eng().states_count_(), states + 2);
  const auto refused = take_dialog_requests_();
  // The three are the question of the deletion that went through, the question for the last style,
  // and the reason it stays, at index 2.
  ASSERT_EQ(refused.size(), 3u);
  EXPECT_EQ(refused[2].text, lang_text_("message.dimstyleisalonecantremove"));
}

TEST_F(classic_handlers, toolbar_rows_show_and_hide_toolbars_with_a_close_box_only) {
  ASSERT_EQ(tb->tbvisible_(12), true_);
  host->calls.clear();
  pick("VIEW", "TOOLBAR.12");
  EXPECT_EQ(tb->tbvisible_(12), false_);
  // The whole list is compared, so a second sync or another call to the host would fail too.
  EXPECT_EQ(host->calls, std::vector<std::string>{"sync_tool_buttons"});
  pick("VIEW", "TOOLBAR.12");
  EXPECT_EQ(tb->tbvisible_(12), true_);
  // The tool panel's toolbar has no close box; the menu bar neither.
  host->calls.clear();
  // 17 lies past the sixteen toolbars and X is no number; such keys must change nothing.
  for (const char* k : {"TOOLBAR.16", "TOOLBAR.1", "TOOLBAR.17", "TOOLBAR.X"}) {
    pick("VIEW", k);
    for (int32_t t = 1; t <= 16; ++t) EXPECT_EQ(tb->tbvisible_(t), true_) << k << " " << t;
  }
  // A refused row does not even ask for the buttons to be synced.
  EXPECT_EQ(host->calls, std::vector<std::string>{});
}

TEST_F(classic_handlers, the_view_rows_refresh_and_switch_the_status_bar_through_the_host) {
  const struct {
    const char* key;
    std::vector<std::string> calls;
  } cases[] = {{"REFRESH", {"ref"}}, {"STATUSBAR", {"toggle_statusbar"}}};
  for (const auto& c : cases) {
    host->calls.clear();
    pick("VIEW", c.key);
    EXPECT_EQ(host->calls, c.calls) << c.key;
  }
}

TEST_F(classic_handlers, the_command_box_runs_its_text_and_gives_back_a_text_not_taken) {
  int32_t t = 0, s = 0;
  // Fills t and s with the toolbar and the item of the command box, which the calls below use to
  // reach it.
  ASSERT_GE(tb->getfocus_("CMD", t, s), 1);
  const struct {
    bool taken;
    const char* text;
    const char* left;  // in the box afterwards
  } cases[] = {{true, "circle3p", ""}, {false, "circel", "circel"}, {false, "", ""}};
  for (const auto& c : cases) {
    host->take_words = c.taken;
    // The text given back in one case leaves the focus in the box; without this reset the empty
    // case after it would find that focus and fail.
    focus_state_code_ = 0;
    tb->button_text_(t, s, c.text);
    host->calls.clear();
    tb->PressEnter(t, s, 0, "CMD");
    // Empty text is sent too, recorded as "word " with nothing after the space.
    EXPECT_EQ(host->calls, std::vector<std::string>{std::string("word ") + c.text}) << c.text;
    EXPECT_EQ(tb->button_text_(t, s), c.left) << c.text;
    // A text given back is selected for correcting.
    EXPECT_EQ(focus_state_code_, *c.left ? focus_toolbar_box_ : 0) << c.text;
  }
  // With words accepted again, only the key OTHER can be what keeps the text from being sent.
  host->take_words = true;
  // Enter in another box sends nothing.
  host->calls.clear();
  tb->PressEnter(t, s, 0, "OTHER");
  EXPECT_EQ(host->calls, std::vector<std::string>{});
}

TEST_F(classic_handlers, without_docking_toolbars_menu_rows_and_the_command_box_do_nothing) {
  host->docktb = nullptr;
  const main_state_rec_ before = host->state;
  host->calls.clear();
  // The handlers are called directly, as click and pick would need the control that has just been
  // taken away.
  dock_menu_item_click_(*host, 1, "COLOR1.RED", 50);
  dock_menu_item_click_(*host, 1, "STATUSBAR", 50);
  dock_press_enter_(*host, 1, 1, "CMD");
  EXPECT_EQ(host->calls, std::vector<std::string>{});
  // COLOR1.RED would have changed this attribute.
  EXPECT_EQ(host->state.attr_dcolor_, before.attr_dcolor_);
}
