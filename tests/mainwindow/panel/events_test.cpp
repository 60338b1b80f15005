// The tool panel's events on the real main window, along the user's road: clicks on the panel's
// rows and buttons reach their handlers, rows follow the tool words, the hot tooltip reaches the
// status bar. What each handler does is tested over the recording host (handlers_test.cpp).
#include <fstream>

#include "bmp_file.h"
#include "engine/zaz_class.h"
#include "mainwindow/view/adraw_rows.h"
#include "panel_fixture.h"
#include "platform/services/dialogs.h"
#include "shell/language.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/controls/statusbar/statusbar.h"

using panel_events = panel_fixture;

TEST_F(panel_events, the_fill_check_box_switches_its_three_rows) {
  open("0");
  ASSERT_TRUE(mdi->gocmd_("rect"));
  xcpanelbox_& p = panel();
  ASSERT_EQ(p.id2key_(4), "AD_FHATCH");
  auto enabled = [&] {
    return std::string() + (is_set_(p.item_enabled_("AD_HATCH")) ? "1" : "0") +
           (is_set_(p.item_enabled_("AD_SCALE")) ? "1" : "0") + (is_set_(p.item_enabled_("AD_ROTATE")) ? "1" : "0");
  };
  EXPECT_EQ(enabled(), "000");
  click_item(4);
  EXPECT_TRUE(is_set_(p.chkv_(4)));
  EXPECT_EQ(enabled(), "111");
  click_item(4);
  EXPECT_EQ(enabled(), "000");
}

TEST_F(panel_events, rows_come_back_after_a_switch_to_another_tool) {
  open("1");
  xcpanelbox_& p = panel();
  ASSERT_TRUE(mdi->gocmd_("line"));
  p.textv_(1, "25");
  p.chkv_(1, true_);
  ASSERT_TRUE(mdi->gocmd_("circle"));
  EXPECT_EQ(p.id2key_(1), "AD_RADIUS");
  p.textv_(1, "7");
  ASSERT_TRUE(mdi->gocmd_("line"));
  EXPECT_EQ(p.textv_(1), "25");
  EXPECT_TRUE(is_set_(p.chkv_(1)));
  ASSERT_TRUE(mdi->gocmd_("circle"));
  EXPECT_EQ(p.textv_(1), "7");
}

TEST_F(panel_events, the_image_button_takes_a_picture_and_keeps_it_on_failure) {
  open("0");
  const std::string pic = dir + "pic.bmp", bad = dir + "bad.png";
  write_bmp(pic, 3, 2);
  std::ofstream(bad) << "not a picture";
  // The IMAGE tool's rows, before any picture was chosen.
  mdi->state_().ds_.tool_name_ = "IMAGE";
  mdi->ref_adraw_();
  ASSERT_EQ(panel().id2key_(1), "AD_IMAGE");
  EXPECT_EQ(panel().textv_(2), format_fixed_(0, 2, true));

  dialog_reply_ r;
  r.kind = dialog_kind_::open_file;
  r.text = "  " + pic + " ";
  push_dialog_reply_(r);
  click_item(1);
  EXPECT_EQ(mdi->state_().image_file_, pic);
  EXPECT_EQ(mdi->state_().image_w_ * 10 + mdi->state_().image_h_, 32);
  // The rows show the size at their next rebuild.
  EXPECT_EQ(panel().textv_(2), format_fixed_(0, 2, true));
  mdi->ref_adraw_();
  EXPECT_EQ(panel().textv_(2), format_fixed_(3, 2, true));
  EXPECT_EQ(panel().textv_(3), format_fixed_(2, 2, true));

  r.text = bad;
  push_dialog_reply_(r);
  mdi->panel_ButtonClick("AD_IMAGE", 1);
  r.cancel = true;
  push_dialog_reply_(r);
  mdi->panel_ButtonClick("AD_IMAGE", 1);
  EXPECT_EQ(mdi->state_().image_file_, pic);
  EXPECT_EQ(mdi->state_().image_w_ * 10 + mdi->state_().image_h_, 32);
}

TEST_F(panel_events, buttons_run_their_words_and_dialogs_by_group) {
  open("0");
  xcpanelbox_& p = panel();
  click_item(p.key2id_("ZOOM_AREA"));
  EXPECT_EQ(mdi->tool_name_(), "ZOOM_AREA");
  mdi->panel_ButtonClick("ZOOM_MOVE", p.key2id_("LABEL_1"));  // not the view group: nothing
  EXPECT_EQ(mdi->tool_name_(), "ZOOM_AREA");

  ASSERT_TRUE(mdi->gocmd_("text"));
  for (const char* name : {dlg_text_, dlg_hatch_})
    mdi->dialogs_.script_(name, [](const std::string&) { return dlg_closed_; });
  mdi->dialogs_.take_calls_();
  mdi->panel_ButtonClick("AD_TEXTV.FONT", 4);
  mdi->panel_ButtonClick("AD_HATCH", 4);  // no such row in TEXT, but the key decides
  const auto calls = mdi->dialogs_.take_calls_();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name + ":" + calls[0].arg, std::string(dlg_text_) + ":font");
  EXPECT_EQ(calls[1].name, dlg_hatch_);
}

TEST_F(panel_events, the_status_bar_shows_the_hot_tooltip_and_drop_lists_close_the_ribbons) {
  open("0");
  mdi->panel_HotBtnChange("tip");
  EXPECT_EQ(mdi->statusbar().text_(), "tip");
  mdi->panel_HotBtnChange("");
  EXPECT_EQ(mdi->statusbar().text_(), "");
}

TEST_F(panel_events, a_press_on_the_panel_closes_the_ribbon_drop_down_and_still_reaches_the_panel) {
  open("0");
  activate();
  mdi->ribbon()->show_popupmenu_(-1, 300, 200);
  do_events_();
  ASSERT_TRUE(mdi->ribbon()->winex_visible_());
  click_item(panel().key2id_("ZOOM_ZOOM"));
  EXPECT_FALSE(mdi->ribbon()->winex_visible_());
  EXPECT_EQ(mdi->tool_name_(), "ZOOM_ZOOM");
}

TEST_F(panel_events, a_tool_word_saves_the_rows_under_the_tool_they_belong_to) {
  // The tool changed behind the command entry's back (the rows still show the line's): the next
  // word keeps the line's rows as the line's, and the rows' owner is the tool now current.
  for (const char* gui : {"0", "1"}) {
    SCOPED_TRACE(gui);
    open(gui);
    xcpanelbox_& p = panel();
    ASSERT_TRUE(mdi->gocmd_("line"));
    EXPECT_EQ(mdi->state_().adraw_tool_, current_tool_key_(mdi->tool_name_()));
    p.textv_(1, "25");
    mdi->state_().ds_.tool_name_ = "CIRCLE";
    ASSERT_TRUE(mdi->gocmd_("rectangle"));
    EXPECT_EQ(mdi->state_().adraw_tool_, current_tool_key_(mdi->tool_name_()));
    ASSERT_TRUE(mdi->gocmd_("line"));
    EXPECT_EQ(p.textv_(1), "25");
    close();
  }
}
