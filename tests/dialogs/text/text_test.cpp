/*
 * Drives the text dialog with injected keys and clicks and checks what comes back to its host, its
 * controls and the engine's font table. A dialog test first sets the host's texts or the engine's
 * fonts, then calls open, which builds the dialog on callbacks into fake_main, so typed text is
 * read back from ddraw_text and panel. Message boxes and the font picker are scripted: a reply is
 * pushed before the click that needs it, and requests are taken afterwards. Taking requests also
 * empties the queue, so tests do it before a step whose messages they count.
 */
#include "dialogs/text/text_dialog.h"

#include <filesystem>
#include <map>

#include "dialogs/text/dialog_fixture.h"
#include "shell/files.h"

namespace {

// The main window's side of the dialog: its text and the tool panel's rows.
struct fake_main {
  std::string ddraw_text = "Text";
  // The numbers are the ones the dialog uses: row 1 holds the text on one line, 5 the height, 6
  // the scale and 7 the rotation.
  std::map<int32_t, std::string> panel{{1, "Text"}, {5, "10"}, {6, "1"}, {7, "0"}};
  int view_repaints = 0;
  text_dialog_host_ host() {
    return {[this] { return ddraw_text; },
            [this](const std::string& t) { ddraw_text = t; },
            [this](int32_t i) { return panel[i]; },
            [this](int32_t i, const std::string& t) { panel[i] = t; },
            [this] { ++view_repaints; },
            [] {}};
  }
};

struct text_test : dialog_fixture {
  void open(bool font_page) {
    // The callbacks point into main, so whatever a test puts there before this call is what the
    // dialog shows on opening.
    dialog = std::make_unique<ex_text_>(engine, owner.get(), main.host());
    font_page ? dialog->show_font_() : dialog->show_text_();
    dialog->prepare_();
    dialog->show_();
    do_events_();
  }
  void focus_box(xctextbox_& box) { focus(dialog->window_of_(), box.win_()); }
  // The x of a point on tab n (1-based) of the strip.
  int32_t tab_x(int32_t n) {
    // The strip's items count from 0, hence n - 1; the middle of the tab keeps the click away from
    // its borders.
    const tab_item_rec_& t = dialog->tabs_->state_().items[size_t(n - 1)];
    return (t.left + t.right) / 2;
  }
  std::vector<std::string> font_names() {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= engine.font_count_(); ++i) out.push_back(engine.font_name_(i));
    return out;
  }
  // Must stay declared before dialog: members are destroyed in reverse order, and the dialog's
  // callbacks point into this object.
  fake_main main;
  std::unique_ptr<ex_text_> dialog;
};

// The title serves as a file name, so blanks at the ends go, separators and the colon become
// underscores, and ".." turns into "__". A single dot inside a name stays, and a blank face gives
// an empty title.
TEST(text_font_file, titles_are_lower_case_and_stay_in_the_folder) {
  struct row {
    const char* face;
    const char* title;
  };
  // clang-format off
  const row rows[] = {{"DejaVu Sans", "dejavu sans"}, {"  Tahoma ", "tahoma"}, {"a/b\\c:d", "a_b_c_d"},
                      {"..", "__"},                   {"   ", ""},            {"x.y", "x.y"}};
  // clang-format on
  for (const row& r : rows) EXPECT_EQ(font_file_title_(r.face), r.title) << r.face;
}

TEST_F(text_test, typed_lines_reach_the_main_text_and_the_panel_row) {
  main.ddraw_text = "";
  open(false);
  focus_box(*dialog->text_);
  type("ab");
  key(key_return_, 0, '\r');
  type("c");
  // The main text separates lines with a bare carriage return, while the one-line panel row shows
  // a space in its place.
  EXPECT_EQ(main.ddraw_text, "ab\rc");
  EXPECT_EQ(main.panel[1], "ab c");
}

TEST_F(text_test, opening_shows_the_lines_all_selected_and_the_panel_values) {
  main.ddraw_text = "one\rtwo";
  main.panel[5] = "12,5";
  open(false);
  // The host's bare carriage return becomes CR LF in the text box, the reverse of what typing does
  // on the way out.
  EXPECT_EQ(dialog->text_->text(), "one\r\ntwo");
  EXPECT_EQ(dialog->text_->state_().line_count, 2);
  EXPECT_EQ(dialog->value_height_->text(), "12,5");
  EXPECT_EQ(dialog->window_of_().title_(), lang_text_("adraw.textex"));
  EXPECT_TRUE(dialog->text_->win_()->visible_());
  EXPECT_FALSE(dialog->font_->visible_());
  // Typing over the selection replaces the whole text.
  focus_box(*dialog->text_);
  type("z");
  EXPECT_EQ(main.ddraw_text, "z");
}

TEST_F(text_test, font_page_shows_the_active_font_and_the_text_tab_switches_back) {
  // Font ids count from 1 and list rows from 0, so font 2 has to appear as row 1.
  engine.font_id_(2);
  open(true);
  EXPECT_EQ(dialog->tabs_->activetab_(), "FONT");
  EXPECT_TRUE(dialog->font_->visible_());
  ASSERT_EQ(dialog->value_font_->ListCount(), 2);
  EXPECT_EQ(dialog->value_font_->ListIndex(), 1);
  click_window(*dialog->tabs_->win_(), tab_x(1), 12);
  EXPECT_EQ(dialog->tabs_->activetab_(), "TEXT");
  EXPECT_TRUE(dialog->text_->win_()->visible_());
  EXPECT_FALSE(dialog->font_->visible_());
}

TEST_F(text_test, value_boxes_copy_their_text_and_a_box_left_without_a_number_takes_it_back) {
  open(true);
  focus_box(*dialog->value_height_);
  type("x");
  // The row follows each keystroke, even to something that is no number; the check waits until the
  // focus leaves the box.
  EXPECT_EQ(main.panel[5], "x");
  take_dialog_requests_();
  focus_box(*dialog->value_scale_);  // leaving the height box
  auto asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, lang_text_("message.invalidvalue", lang_text_("adraw.theight")));
  EXPECT_EQ(dialog->value_height_->text(), "10");
  EXPECT_EQ(main.panel[5], "10");

  // The focus now rests in the scale box, so "3" replaces its "1"; a valid number is left without
  // a message.
  type("3");
  focus_box(*dialog->value_rotate_);
  EXPECT_TRUE(take_dialog_requests_().empty());
  EXPECT_EQ(main.panel[6], "3");

  // Focus going to another window is no leaving of the box; closing still takes the number back.
  type("y");
  focus(*owner, owner.get());
  EXPECT_TRUE(take_dialog_requests_().empty());
  EXPECT_EQ(main.panel[7], "y");
  dialog->close_dialog_();
  EXPECT_EQ(main.panel[7], "0");
}

// Esc closes the dialog as Close does wherever the focus rests in it: a box, the list or a button.
TEST_F(text_test, esc_closes_from_the_boxes_the_list_and_the_buttons) {
  // The target is a function because each row opens a new dialog, whose controls do not exist yet
  // when the table is built.
  struct row {
    const char* name;
    std::function<window_*(ex_text_&)> target;
    bool font_page;
  };
  const row rows[] = {
      {"text", [](ex_text_& d) { return d.text_->win_(); }, false},
      {"close on the text page", [](ex_text_& d) { return d.close_->win_(); }, false},
      {"height", [](ex_text_& d) { return d.value_height_->win_(); }, true},
      {"fonts", [](ex_text_& d) { return d.value_font_->win_(); }, true},
      {"plus", [](ex_text_& d) { return d.true_type_->win_(); }, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    open(r.font_page);
    focus(dialog->window_of_(), r.target(*dialog));
    key(key_escape_);
    do_events_();
    EXPECT_FALSE(dialog->open_());
    // open builds the next dialog before its assignment would destroy the old one, so dropping it
    // here keeps two from existing at once.
    dialog.reset();
  }
}

TEST_F(text_test, converting_an_installed_face_adds_one_active_font_and_one_undo_step) {
  open(true);
  const int32_t steps = engine.state_active_();
  dialog_reply_ reply;
  reply.kind = dialog_kind_::font;
  reply.font.face = "DejaVu Sans";
  reply.font.bold = true;
  // Queued before the click, because the font picker takes its scripted answer while the click is
  // being handled.
  push_dialog_reply_(reply);
  click_centre(*dialog->true_type_->win_());
  EXPECT_EQ(font_names(), (std::vector<std::string>{"technic_normal", "technic_italic", "dejavu sans"}));
  EXPECT_EQ(engine.font_id_(), 3);
  EXPECT_EQ(dialog->value_font_->ListIndex(), 2);
  EXPECT_EQ(engine.state_active_(), steps + 1);
  EXPECT_EQ(engine.state_name_(1), lang_text_("change.font.add"));
  // The conversion's temporary file is named after the font title and must be gone once the font
  // is in the engine.
  EXPECT_FALSE(std::filesystem::exists(temp_folder_() + "dejavu sans"));

  // Cancelled: nothing changes.
  click_centre(*dialog->true_type_->win_());
  // The first click used up the only queued reply, so the second request goes unanswered and
  // counts as a cancel.
  EXPECT_EQ(engine.font_count_(), 3);
  EXPECT_EQ(engine.state_active_(), steps + 1);
}

TEST_F(text_test, a_temporary_file_that_cannot_be_made_adds_nothing) {
  open(true);
  const int32_t steps = engine.state_active_();
  const std::filesystem::path blocker = temp_folder_() + "dejavu serif";
  // A folder that already has the temporary file's name keeps that file from being created.
  std::filesystem::create_directory(blocker);
  dialog_reply_ reply;
  reply.kind = dialog_kind_::font;
  reply.font.face = "DejaVu Serif";
  push_dialog_reply_(reply);
  click_centre(*dialog->true_type_->win_());
  EXPECT_EQ(engine.font_count_(), 2);
  EXPECT_EQ(engine.state_active_(), steps);
  // A plain remove would delete an empty folder too, so its survival shows that the failure path
  // left it alone.
  EXPECT_TRUE(std::filesystem::is_directory(blocker));
  EXPECT_TRUE(std::filesystem::is_empty(blocker));
  std::filesystem::remove(blocker);
  // The engine's next step is a plain one: no bracket was left open by the failure.
  engine.state_begin_();
  engine.add_circle_(0, 0, 1);
  engine.state_save_("x");
  EXPECT_EQ(engine.state_active_(), steps + 1);
}

TEST_F(text_test, removing_the_selected_font_is_one_step_and_the_last_font_stays) {
  open(true);
  const int32_t steps = engine.state_active_();
  dialog->value_font_->ListIndex(0);
  click_centre(*dialog->remove_->win_());
  EXPECT_EQ(font_names(), (std::vector<std::string>{"technic_italic"}));
  EXPECT_EQ(engine.state_active_(), steps + 1);
  EXPECT_EQ(dialog->value_font_->ListCount(), 1);
  EXPECT_EQ(main.view_repaints, 1);

  take_dialog_requests_();
  click_centre(*dialog->remove_->win_());
  // With one font left, the click only brings up a message: the font stays and no undo step is
  // added.
  EXPECT_EQ(engine.font_count_(), 1);
  EXPECT_EQ(engine.state_active_(), steps + 1);
  const auto asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].style, box_ok_ + box_icon_info_);
  EXPECT_EQ(asked[0].text, lang_text_("message.fontisalonecantremove"));
}

TEST_F(text_test, the_tool_panel_opens_the_dialog_modally) {
  main.ddraw_text = "a";
  bool shown = false;
  // Registered before the dialog opens, since the modal call returns only after its window has
  // been closed.
  when_modal([&](window_& w) {
    shown = true;
    w.close_();
  });
  open_text_dialog_(engine, owner.get(), main.host(), false);
  EXPECT_TRUE(shown);
  EXPECT_EQ(main.ddraw_text, "a");
}

}  // namespace
