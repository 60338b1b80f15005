/*
 * Checks the drawing options (ex_xopt_), the interface options (OPT_) and the about window,
 * together with the grid size and background rules they use. The dialog tests start the program
 * first, then queue replies for the boxes a click will open, act on the dialog, and read back the
 * list of boxes that were asked for. What was saved is checked in the engine, in the settings or
 * on disk. Replies must be queued before the click, and taking the requests empties the list, so
 * each count covers just the steps since the last take.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "dialogs/options/guiopt.h"
#include "dialogs/options/xopt.h"
#include "platform/window/inject.h"
#include "shell/settings.h"
#include "start_fixture.h"
#include "tests/support/missing_texts.h"
#include "tests/support/permissions_hold.h"
#include "ui/controls/button/button.h"
#include "ui/controls/checkbox/checkbox.h"
#include "ui/controls/combo/combo.h"
#include "ui/controls/textbox/textbox.h"
#include "ui/frame/frame_table.h"
#include "ui/skin/skin_file.h"
#include "ui/skin/skin_palette.h"

namespace {

// The pointer goes to the button, then presses: a press where the pointer never went would go to
// the window that holds it (a button it rested on last).
void click(xcbutton_& b) {
  inject_mouse_at_(*b.win_(), mouse_type_::move, 4, 4);
  // Lets the window handle the move before the press arrives.
  do_events_();
  inject_mouse_at_(*b.win_(), mouse_type_::down, 4, 4, 1);
  inject_mouse_at_(*b.win_(), mouse_type_::up, 4, 4, 1);
  do_events_();
}

// The number goes into both fields, so one helper serves message boxes, which read the answer, and
// colour dialogs, which read the colour.
void answer(dialog_kind_ kind, int32_t answer_or_colour, bool cancel = false) {
  dialog_reply_ r;
  r.kind = kind;
  r.answer = answer_or_colour;
  r.colour = answer_or_colour;
  r.cancel = cancel;
  push_dialog_reply_(r);
}

// Red is the lowest byte: rgb(10, 20, 30) is 0x1E140A.
int32_t rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

class options_test : public start_fixture {
 protected:
  // Requests made while the program started are dropped, so the counts in the tests begin at zero.
  void SetUp() override {
    start_fixture::SetUp();
    start_program_("");
    take_dialog_requests_();
  }
  // As a member of the fixture it exists before SetUp starts the program and lasts until after
  // TearDown.
  missing_texts_recorder texts;
};

TEST(options_values, grid_text_and_background_rule) {
  // At least two decimals are shown and further ones only where needed, up to six: 2.5 gives
  // "2.50", 0.125 stays whole and 1.23456789 is rounded to "1.234568".
  EXPECT_EQ(grid_size_text_(10), "10.00");
  EXPECT_EQ(grid_size_text_(2.5), "2.50");
  EXPECT_EQ(grid_size_text_(0.125), "0.125");
  EXPECT_EQ(grid_size_text_(1.23456789), "1.234568");
  // A refused text must leave the output alone, so v keeps its 7. "2.5mm" shows that a number with
  // text behind it is refused as a whole, and "nan" and "inf" that a parsed value must also be
  // finite.
  for (const char* bad : {"abc", "", "0", "-2", "2.5mm", "nan", "inf"}) {
    float v = 7;
    EXPECT_FALSE(parse_grid_size_(bad, v)) << bad;
    EXPECT_EQ(v, 7) << bad;
  }
  float v = 0;
  EXPECT_TRUE(parse_grid_size_(" 2.5 ", v));
  EXPECT_EQ(v, 2.5f);
  struct row {
    int32_t colour;
    bool refused;
  };
  // The rows fit a rule on the mean of the three channels: means of 120, 128 and 130 are refused,
  // while 0, 119, 136.33 and 137 pass. The row 136, 136, 137 lies just above the band and guards
  // against a limit set slightly too high.
  for (const row& r :
       {row{rgb(150, 120, 90), true}, row{rgb(136, 136, 137), false}, row{rgb(128, 128, 128), true},
        row{rgb(120, 130, 140), true}, row{rgb(119, 119, 119), false}, row{rgb(137, 137, 137), false}, row{0, false}})
    EXPECT_EQ(background_refused_(r.colour), r.refused) << std::hex << r.colour;
}

TEST_F(options_test, background_refused_taken_and_dropped_on_cancel) {
  const int32_t before = main_engine_->backcolor_();
  {
    // The block ends the first dialog's life before the engine and the stored position are checked
    // and a second dialog opens.
    ex_xopt_ d(*main_engine_);
    d.dialog().win().show_();
    do_events_();
    // Just the colour dialog gets a reply, yet two requests follow: the colour dialog itself and
    // then the warning, which is why the checks look at asked[1].
    answer(dialog_kind_::colour, rgb(150, 120, 90));
    click(d.bgcolor_button());
    auto asked = take_dialog_requests_();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].text, lang_text_("message.invalidbgcolor"));
    EXPECT_EQ(asked[1].style, box_ok_ + box_icon_warning_);
    // A refused colour does not even reach the dialog's working copy.
    EXPECT_EQ(d.working().backcolor, before);
    answer(dialog_kind_::colour, rgb(136, 136, 137));
    click(d.bgcolor_button());
    // One request means the colour dialog alone, with no warning after it. The colour is now in
    // the working copy, and cancelling must keep it from the engine.
    EXPECT_EQ(take_dialog_requests_().size(), 1u);
    EXPECT_EQ(d.working().backcolor, rgb(136, 136, 137));
    d.cancel_click_();
  }
  EXPECT_EQ(main_engine_->backcolor_(), before);
  // The position is written back whatever closed the dialog.
  EXPECT_TRUE(get_setting_("kalvinor.zaz", "windows\\exxopt", "left", "none").is_text());
  // The fallback is -1, so a result of 0 or more shows that a usable number was stored.
  EXPECT_GE(value_number_(get_setting_("kalvinor.zaz", "windows\\exxopt", "left", "none"), -1), 0);
  ex_xopt_ d(*main_engine_);
  d.dialog().win().show_();
  do_events_();
  answer(dialog_kind_::colour, rgb(10, 20, 30));
  d.bgcolor_click_();
  click(d.save_button());
  // Saving is what carries the working copy into the engine.
  EXPECT_EQ(main_engine_->backcolor_(), rgb(10, 20, 30));
  EXPECT_FALSE(d.dialog().win().visible_());
}

TEST_F(options_test, grid_size_shown_and_a_bad_one_refused) {
  main_engine_->view_gridsize_(2.5f);
  ex_xopt_ d(*main_engine_);
  d.dialog().win().show_();
  EXPECT_EQ(d.grid_size().text(), "2.50");
  d.grid_size().text("abc");
  click(d.save_button());
  const auto asked = take_dialog_requests_();
  // Saving a bad size gives one warning, puts the engine's value back into the box and keeps the
  // dialog open, so the user can try again.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].style, box_ok_ + box_icon_warning_);
  EXPECT_EQ(d.grid_size().text(), "2.50");
  EXPECT_TRUE(d.dialog().win().visible_());
  EXPECT_EQ(main_engine_->view_gridsize_(), 2.5f);
  // The same dialog then takes a good value, which shows that the refusal left it usable.
  d.grid_size().text("0.125");
  click(d.save_button());
  EXPECT_EQ(main_engine_->view_gridsize_(), 0.125f);
  EXPECT_FALSE(d.dialog().win().visible_());
}

TEST_F(options_test, template_list_from_the_folder) {
  {
    ex_xopt_ d(*main_engine_);  // no templates folder: "none" alone
    EXPECT_EQ(d.templates().ListCount(), 1);
    EXPECT_EQ(d.templates().ListIndex(), 0);
  }
  std::filesystem::create_directories(dir + "templates");
  zaz_class_ t;
  // Two templates are made: b.zaz with a title and a.zaz without one. The list shows the title
  // where there is one and otherwise the file name. Although b.zaz is saved first, a.zaz is listed
  // first.
  t.file_new_(true_, "");
  t.information_title_("Metric sheet");
  ASSERT_EQ(t.file_save_(dir + "templates/b.zaz", 1, false_), true_);
  t.information_title_("");
  ASSERT_EQ(t.file_save_(dir + "templates/a.zaz", 1, false_), true_);
  struct row {
    const char* stored;
    int32_t selected;
  };
  // Entry 0 is "none". The stored name is compared with its case, so "B.ZAZ" does not find b.zaz
  // and falls back to 0, as an empty name does.
  for (const row& r : {row{"b.zaz", 2}, row{"B.ZAZ", 0}, row{"", 0}}) {
    // The setting has to be stored before the dialog is built, since the list is checked straight
    // after construction.
    save_setting_("kalvinor.zaz", "default", "template", r.stored);
    ex_xopt_ d(*main_engine_);
    ASSERT_EQ(d.templates().ListCount(), 3);
    EXPECT_EQ(d.templates().List(1), "a.zaz");
    EXPECT_EQ(d.templates().List(2), "Metric sheet");
    EXPECT_EQ(d.templates().ListIndex(), r.selected) << r.stored;
  }
  ex_xopt_ d(*main_engine_);
  // Saving stores the file name of the chosen entry, and an empty name for entry 0.
  d.templates().ListIndex(1);
  ASSERT_TRUE(d.save_options_());
  EXPECT_EQ(template_name_(), "a.zaz");
  d.templates().ListIndex(0);
  ASSERT_TRUE(d.save_options_());
  EXPECT_EQ(template_name_(), "");
}

TEST_F(options_test, tabs_show_their_page) {
  ex_xopt_ d(*main_engine_);
  d.dialog().win().show_();
  do_events_();
  EXPECT_TRUE(d.page1().visible_());
  EXPECT_FALSE(d.page2().visible_());
  struct row {
    const char* key;
    bool first, second;
  };
  // A key that belongs to no tab hides both pages and does not leave the last one showing.
  for (const row& r : {row{"T2", false, true}, row{"T1", true, false}, row{"T9", false, false}}) {
    d.tab_click_(r.key);
    EXPECT_EQ(d.page1().visible_(), r.first) << r.key;
    EXPECT_EQ(d.page2().visible_(), r.second) << r.key;
  }
}

TEST_F(options_test, layout_reset_deletes_the_file_and_exit_writes_none) {
  write("user/xtoolbars2_.ini", "old");
  {
    ex_xopt_ d(*main_engine_);
    // Answering no must leave the file in place.
    answer(dialog_kind_::message_box, answer_no_);
    d.reset_click_();
    EXPECT_TRUE(std::filesystem::exists(dir + "user/xtoolbars2_.ini"));
    // Two replies are queued in the order the boxes come: yes to the question, then ok to the
    // message after it.
    answer(dialog_kind_::message_box, answer_yes_);
    answer(dialog_kind_::message_box, answer_ok_);
    d.reset_click_();
    EXPECT_FALSE(std::filesystem::exists(dir + "user/xtoolbars2_.ini"));
    EXPECT_FALSE(d.dialog().win().visible_());
  }
  // Leaving the program must not write the layout back after a reset, or the deleted file would
  // return.
  exit_program_(false_);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(std::filesystem::exists(dir + "user/xtoolbars2_.ini"));
}

// The interface options run on the skins the build makes.
class guiopt_test : public options_test {
 protected:
  // The base class has already started the program by now, so the skin is chosen and loaded once
  // its files have been copied into the test's folder.
  void SetUp() override {
    options_test::SetUp();
    std::filesystem::copy(program_folder_() + "skins", dir + "skins");
    select_skin_file_();
    load_skin_file_(skin_.file_path);
  }
  void TearDown() override {
    // skin_ outlives the test, so the palette goes back to its defaults and the next test does not
    // inherit these colours.
    skin_.palette = skin_palette_rec_{};
    options_test::TearDown();
  }
};

TEST_F(guiopt_test, stored_values_select_and_saving_silver_recolours_frames) {
  // The settings are stored before reload_ reads them. The stored type 2 shows as list index 1,
  // while the stored skin 2 shows as index 2, so the two lists count differently.
  save_setting_("kalvinor.common", "GUI", "Skin", "2");
  save_setting_("kalvinor.common", "GUI", "Type", "2");
  save_setting_("kalvinor.common", "GUI", "Lang", "en");
  ex_xopt_ owner(*main_engine_);
  owner.dialog().win().show_();
  do_events_();
  surface_ before;
  // The picture of the open owner window is taken before the skin changes, for comparing
  // afterwards.
  ASSERT_TRUE(owner.dialog().win().grab_(before));
  OPT_ o;
  o.reload_();
  EXPECT_EQ(o.splash_box().Checked(), true_);
  EXPECT_EQ(o.type_box().ListIndex(), 1);
  EXPECT_EQ(o.skin_box().ListIndex(), 2);
  EXPECT_EQ(o.lang_box().ListIndex(), 1);
  o.skin_box().ListIndex(1);
  o.save_click_();
  // Type 2 saved as 1 tells that the change applies at the next start.
  const auto asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, lang_text_("message.chguitype"));
  EXPECT_EQ(value_text_(get_setting_("kalvinor.common", "GUI", "Skin", "")), "1");
  EXPECT_EQ(value_text_(get_setting_("kalvinor.common", "GUI", "Type", "")), "1");
  // The setting held "en" before, so the capitals show that saving wrote the language anew.
  EXPECT_EQ(value_text_(get_setting_("kalvinor.common", "GUI", "Lang", "")), "EN");
  EXPECT_NE(skin_.file_path.find("silver"), std::string::npos);
  // The owner has to repaint with the new skin before it is photographed again.
  do_events_();
  surface_ after;
  ASSERT_TRUE(owner.dialog().win().grab_(after));
  const int32_t caption = owner.dialog().win().frame_insets_().top;
  int changed = 0;
  // Only the rows of the top frame inset are compared, pixel by pixel at the same place, so the
  // count speaks for the frame and not for the controls below it.
  for (int32_t y = 0; y < caption; ++y)
    for (int32_t x = 0; x < after.width_(); ++x) changed += after.colour_(x, y) != before.colour_(x, y);
  EXPECT_GT(changed, 100);
  EXPECT_FALSE(o.dialog().win().visible_());
}

TEST_F(guiopt_test, cancel_writes_nothing_and_about_shows_its_picture) {
  OPT_ o;
  o.reload_();
  o.skin_box().ListIndex(2);
  click(o.cancel_button());
  // The default "none" comes back because cancelling never wrote the setting.
  EXPECT_EQ(value_text_(get_setting_("kalvinor.common", "GUI", "Skin", "none")), "none");
  EXPECT_EQ(skin_.file_path.find("black"), std::string::npos);

  about_ a;
  EXPECT_EQ(a.dialog().win().title_(), lang_text_("about.title"));
  EXPECT_EQ(a.pic().client_width_(), 420);
  const surface_& s = a.pic().client_surface_();
  EXPECT_NE(s.colour_(10, 10), s.colour_(10, 190));  // the gradient runs down the picture
  // show_modal_ does not return until the window closes, so the click is posted beforehand and
  // runs from inside the modal loop.
  post_task_([&] { click(a.ok_button()); });
  a.show_modal_(nullptr);
  EXPECT_FALSE(a.dialog().win().visible_());
}

// Resetting the toolbar layout deletes its file; where the file cannot be deleted (a read-only
// folder) the user is told, the file and the layout stay, and the program goes on.
TEST_F(options_test, resetting_the_layout_deletes_its_file_or_says_why_it_cannot) {
  const struct {
    const char* name;
    bool read_only;
  } cases[] = {{"read-only folder", true}, {"writable folder", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir + c.name + "/";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "xtoolbars2_.ini";
    // The file has to be written while the folder still allows it, before the rights are taken
    // away below.
    ASSERT_TRUE(save_file_atomic_(path, "layout"));
    set_toolbar_layout_path_(path);
    ex_xopt_ d(*main_engine_);
    d.dialog().win().show_();
    d.tab_click_("T2");
    do_events_();
    std::optional<permissions_hold_> hold;
    // Deleting a file needs write permission on its folder, not on the file, so 0555 on the folder
    // is what makes the reset fail. The hold starts after that and covers the click.
    if (c.read_only) {
      ::chmod(folder.c_str(), 0555);
      hold.emplace();
    }
    answer(dialog_kind_::message_box, answer_yes_);
    click(d.reset_button());
    // Resetting an empty optional does nothing, so the writable case passes through here unharmed.
    // The folder then gets its write permission back.
    hold.reset();
    ::chmod(folder.c_str(), 0755);
    // The texts are kept in the order they were asked for: the question first, then the outcome,
    // which names the path when the deletion failed.
    std::vector<std::string> said;
    for (const auto& r : take_dialog_requests_()) said.push_back(r.text);
    const std::string outcome =
        c.read_only ? lang_text_("message.guiresetfailed", path) : lang_text_("message.guireset");
    EXPECT_EQ(said, (std::vector<std::string>{lang_text_("message.guiresetask"), outcome}));
    // After a failure the file exists, the layout stays enabled and the dialog stays open; after a
    // success all three are the other way round.
    EXPECT_EQ(file_exists_path_(path), c.read_only);
    EXPECT_EQ(toolbar_layout_disabled_(), !c.read_only);
    EXPECT_EQ(d.dialog().win().visible_(), c.read_only);
  }
  // The path would otherwise go on naming the last case's folder for the tests that follow.
  set_toolbar_layout_path_("");
}

}  // namespace
