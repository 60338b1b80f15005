// The tool panel's event handlers over the recording host: what a pick, a button, a check box
// and a typed text do to the window's state record, the engine, the words sent and the dialogs
// shown, with no main window behind them.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "engine/zaz_class.h"
#include "mainwindow/commands/command_host_fixture.h"
#include "mainwindow/dialog_seam.h"
#include "mainwindow/panel/panel_events.h"
#include "mainwindow/view/adraw_rows.h"
#include "platform/services/dialogs.h"
#include "shell/language.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

// Calls the handlers as free functions on the recording host, so no window has to exist. A test
// lays out rows with tool(), calls one handler and then reads host->state, the engine or the
// host->calls list.
class panel_handlers : public command_host_fixture {
 protected:
  xcpanelbox_& panel() { return *host->view.panel; }
  // The tool made current with its rows, as the tool switch leaves the panel.
  void tool(const std::string& name) {
    // The name goes into the state as well as into the rows below, so a handler finds the same
    // tool whichever of the two it consults.
    host->state.ds_.tool_name_ = name;
    host->state.ds_.tool_step_ = 0;
    ref_adraw_(panel(), {name, host->state.ddraw_text_, host->state.image_w_, host->state.image_h_});
  }
  std::vector<std::string> press(const std::string& key, int32_t id) {
    // Emptied first, so the returned list holds this press alone and the cases of a table cannot
    // run into each other.
    host->calls.clear();
    panel_button_click_(*host, key, id);
    return host->calls;
  }
};

// The table is cumulative: each row expects the previous row's values with one field replaced, so
// its order matters. WI.3 turns the width from -4 to 3, DC.RED then sets only the drawing colour
// to 255, and the bare "-" at the end leaves all four values as they were.
TEST_F(panel_handlers, a_pick_sets_its_own_attribute_of_new_objects_and_makes_no_step_without_a_selection) {
  struct row {
    const char* key;
    int32_t dcolor, fcolor, style, width;
  };
  // From the loaded state -4, -2, -4, -4, each pick changes its own attribute only.
  // clang-format off
  const row rows[] = {{"WI.3", -4, -2, -4, 3},   {"DC.RED", 255, -2, -4, 3}, {"FC.AUTO", 255, -1, -4, 3},
                      {"ST.2", 255, -1, 2, 3},   {"DC.AUTO", -1, -1, 2, 3},  {"FC.EMPTY", -1, -2, 2, 3},
                      {"WI.BYBLOCK", -1, -2, 2, -3}, {"-", -1, -2, 2, -3}};
  // clang-format on
  const int32_t states = eng().state_active_();
  for (const row& r : rows) {
    panel_combo_item_click_(*host, r.key);
    const new_object_attrs_rec_ a = host->attrs_();
    EXPECT_EQ(a.dcolor, r.dcolor) << r.key;
    EXPECT_EQ(a.fcolor, r.fcolor) << r.key;
    EXPECT_EQ(a.style, r.style) << r.key;
    EXPECT_EQ(a.width, r.width) << r.key;
  }
  // With nothing selected the picks touch only the attributes for new objects, so the undo
  // position must not have moved after all eight.
  EXPECT_EQ(eng().state_active_(), states);
}

// Two of three lines are selected and the third is the control: it must keep style 0 while the
// others take 2.
TEST_F(panel_handlers, a_pick_with_a_selection_changes_it_as_one_step_and_refreshes_the_editor) {
  zaz_class_& e = eng();
  const int32_t a = e.add_line_(0, 0, 10, 0), b = e.add_line_(0, 5, 10, 5), c = e.add_line_(0, 9, 10, 9);
  e.select_record_(a, true_);
  e.select_record_(b, true_);
  const int32_t states = e.state_active_();
  // Drops whatever the set-up recorded, because the list is compared whole and in order at the
  // end.
  host->calls.clear();
  panel_combo_item_click_(*host, "ST.2");
  EXPECT_EQ(host->state.attr_style_, 2);
  // One step for the pick, not one per object: two lines change and the counter rises by 1, so a
  // single undo covers both.
  EXPECT_EQ(e.state_active_(), states + 1);
  EXPECT_EQ(e.state_name_(1), lang_text_("change.atr.lstyle"));
  EXPECT_EQ(e.object_(a).line_style, 2);
  EXPECT_EQ(e.object_(b).line_style, 2);
  EXPECT_EQ(e.object_(c).line_style, 0);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"ref_edit", "ref_states", "ref"}));
}

// The handler needs both the key and the group of the pressed id to agree. The table therefore
// includes each mismatch, a view key on a tool row and a row key on a view button, and expects no
// call from either.
TEST_F(panel_handlers, buttons_send_their_words_or_open_their_dialogs_by_group) {
  tool("TEXT");
  // The view buttons are added by hand after tool() has laid out the rows, which gives the ids of
  // both groups that the cases need.
  const int32_t zoom = panel().add_group_("ZOOM", "View");
  for (const char* k : {"ZOOM_MOVE", "ZOOM_ZOOM", "ZOOM_AREA", "ZOOM_ALL"})
    panel().add_item_(zoom, k, panel_button_, "", false_, "", 0, 0, 0, 25, 25, 0, 0, 0, 0, true_, "");
  const int32_t row = 1;  // a row of group ADRAW
  ASSERT_EQ(panel().id2group_(row), "ADRAW");
  const struct {
    const char* key;
    int32_t id;
    std::vector<std::string> calls;
  } cases[] = {
      {"ZOOM_MOVE", panel().key2id_("ZOOM_MOVE"), {"word mview"}},
      {"ZOOM_ZOOM", panel().key2id_("ZOOM_ZOOM"), {"word dzoom"}},
      {"ZOOM_AREA", panel().key2id_("ZOOM_AREA"), {"word azoom"}},
      {"ZOOM_ALL", panel().key2id_("ZOOM_ALL"), {"word zoomall"}},
      {"ZOOM_MOVE", row, {}},  // a view key on a row of another group: nothing
      {"AD_PU", row, {"word pu"}},
      {"AD_HATCH", row, {"dialog hatch"}},
      {"AD_IMAGE", row, {"choose_image_file"}},
      {"AD_TEXTV.TEXT", row, {"ref_states", "dialog text text", "ref_states"}},
      {"AD_TEXTV.FONT", row, {"ref_states", "dialog text font", "ref_states"}},
      {"AD_PU", panel().key2id_("ZOOM_ALL"), {}},  // a row key on a view button: nothing
  };
  for (const auto& c : cases) EXPECT_EQ(press(c.key, c.id), c.calls) << c.key << " " << c.id;
}

// Only the pair CR LF is folded, into a single CR; a lone LF or a lone CR passes through, so
// "a\nb\r" comes back unchanged.
TEST_F(panel_handlers, typed_text_becomes_the_text_tools_text_with_single_carriage_returns) {
  tool("LINE");
  const std::string before = host->state.ddraw_text_;
  // Row 1 exists under LINE too, but its text must not land in the text tool's string, even though
  // the key passed is AD_TEXTV.
  panel().textv_(1, "not text");
  panel_text_edit_(*host, "AD_TEXTV", 1);
  EXPECT_EQ(host->state.ddraw_text_, before);

  tool("TEXT");
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {{"a\r\nb\r\nc", "a\rb\rc"}, {"a\nb\r", "a\nb\r"}, {"", ""}};
  // The empty string has to stay last: the check after the loop expects the kept text to be still
  // empty.
  for (const auto& c : cases) {
    panel().textv_(1, c.typed);
    panel_text_edit_(*host, "AD_TEXTV", 1);
    EXPECT_EQ(host->state.ddraw_text_, c.kept);
  }
  panel().textv_(1, "other row");
  panel_text_edit_(*host, "AD_OTHER", 1);
  EXPECT_EQ(host->state.ddraw_text_, "");
}

TEST_F(panel_handlers, the_picture_is_taken_with_its_size_and_kept_when_the_next_fails) {
  // mkdtemp writes the final name over the X characters in place, so the template must be a
  // writable string, and tmpl holds the real directory afterwards.
  std::string tmpl = (std::filesystem::temp_directory_path() / "arvex-panel-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const std::string dir = tmpl + "/";
  // Scripted replies stand in for the file dialog; replies left in the queue would be handed out
  // before the ones pushed here.
  set_dialog_scripting_(true);
  clear_dialog_replies_();
  const std::string pic = dir + "pic.bmp", bad = dir + "bad.png";
  write_bmp(pic, 3, 2);
  std::ofstream(bad) << "not a picture";
  dialog_reply_ r;
  r.kind = dialog_kind_::open_file;
  // The blanks around the path are deliberate: the state must hold the trimmed path.
  r.text = "  " + pic + " ";
  push_dialog_reply_(r);
  panel_choose_image_(*host);
  EXPECT_EQ(host->state.image_file_, pic);
  EXPECT_EQ(host->state.image_w_, 3);
  EXPECT_EQ(host->state.image_h_, 2);
  r.text = bad;
  push_dialog_reply_(r);
  panel_choose_image_(*host);
  // The reply still carries the bad path, but now as a cancel. Neither the unreadable file nor the
  // cancel may replace the picture or its 3 by 2 size.
  r.cancel = true;
  push_dialog_reply_(r);
  panel_choose_image_(*host);
  EXPECT_EQ(host->state.image_file_, pic);
  EXPECT_EQ(host->state.image_w_, 3);
  EXPECT_EQ(host->state.image_h_, 2);
  take_dialog_requests_();
  set_dialog_scripting_(false);
  // This overload reports through ec instead of throwing, so a failed clean-up does not fail the
  // test.
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
}

TEST_F(panel_handlers, the_colour_item_asks_and_a_cancel_changes_nothing) {
  set_dialog_scripting_(true);
  clear_dialog_replies_();
  take_dialog_requests_();
  panel_combo_item_click_(*host, "FC.RGB");  // scripting cancels for want of a reply
  // -2 is the fill colour of the loaded state, so the cancelled dialog has written nothing.
  EXPECT_EQ(host->state.attr_fcolor_, -2);
  auto asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, dialog_kind_::colour);

  dialog_reply_ r;
  r.kind = dialog_kind_::colour;
  r.colour = 0x123456;
  push_dialog_reply_(r);
  panel_combo_item_click_(*host, "DC.RGB");
  EXPECT_EQ(host->state.attr_dcolor_, 0x123456);
  EXPECT_EQ(host->state.attr_fcolor_, -2);
  set_dialog_scripting_(false);
}

// chkv_ sets a box and the handler is then called by hand, which stands for a click that has
// already toggled the box. Ids 1, 2 and 3 are the lock, X and Y.
TEST_F(panel_handlers, the_scale_lock_couples_the_two_factors_in_the_rows_group_only) {
  tool("SCALE");
  xcpanelbox_& p = panel();
  ASSERT_EQ(p.id2key_(1), "AD_LOCKXY");
  p.chkv_(2, true_);                             // AD_SCALEX fixed
  panel_checkbox_click_(*host, "AD_SCALEY", 3);  // no lock: independent
  EXPECT_FALSE(is_set_(p.chkv_(3)));
  p.chkv_(1, true_);
  panel_checkbox_click_(*host, "AD_LOCKXY", 1);  // the lock copies X to Y
  EXPECT_TRUE(is_set_(p.chkv_(3)));
  p.chkv_(3, false_);
  panel_checkbox_click_(*host, "AD_SCALEY", 3);  // locked: X follows Y
  EXPECT_FALSE(is_set_(p.chkv_(2)));
  // A check box of another group is none of these handlers' business.
  const int32_t other = p.add_group_("OTHER", "");
  p.add_item_(other, "OTHER_BOX", panel_check_box_, "", false_, "", 0, 0, 0, 20, 20, 0, 0, 0, 0, true_, "");
  // The lock is still on and X now differs from Y, so a handler that went by the key alone would
  // tick Y. The id belongs to OTHER, and Y must stay clear.
  p.chkv_(2, true_);
  panel_checkbox_click_(*host, "AD_SCALEX", p.key2id_("OTHER_BOX"));
  EXPECT_FALSE(is_set_(p.chkv_(3)));
}

TEST_F(panel_handlers, the_multi_line_box_saves_the_rows_under_the_tool_before_rebuilding_them) {
  tool("LINE");
  xcpanelbox_& p = panel();
  p.textv_(1, "25");
  p.chkv_(3, true_);
  host->calls.clear();
  panel_checkbox_click_(*host, "AD_MLINE", 3);
  // The host merely notes the request for new rows, so the test does the rebuild itself to see
  // what was saved.
  EXPECT_EQ(host->calls, std::vector<std::string>{"tool_rows"});
  // What the rows held is kept under the tool: a rebuild brings it back.
  ref_adraw_(p, {"LINE", host->state.ddraw_text_, 0, 0});
  EXPECT_EQ(p.textv_(1), "25");
  EXPECT_TRUE(is_set_(p.chkv_(3)));
}
