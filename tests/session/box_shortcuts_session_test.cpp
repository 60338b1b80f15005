// The program's Ctrl shortcuts typed while a box has the typing: a field of the tool panel and
// the command box (in both interfaces). Ctrl+S saves, Ctrl+N starts a new drawing, Ctrl+O opens
// and Ctrl+P opens the print dialog, as with the view focused; the box keeps the typing, and the
// command box what was typed in it, so that what is typed after the shortcut runs with it.
#include <filesystem>

#include "command_box_steps.h"
#include "interface_fixture.h"
#include "mainwindow/dialog_seam.h"
#include "shell/focus_state.h"
#include "ui/controls/textbox/textbox.h"

namespace {

class box_shortcuts_session : public command_box_steps, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    command_box_steps::SetUp();
    start(GetParam());
  }
  bool classic() const { return std::string(GetParam()) != "0"; }
  void ctrl(int32_t letter) {
    inject_key_(key_type_::down, letter, mod_ctrl_, uint32_t(letter - 'A' + 1));
    inject_key_(key_type_::up, letter, mod_ctrl_);
    settle();
  }
  // Keys reach the program only once the manager has made its window the active one.
  void wait_main_active() {
    if (platform_name_() == "offscreen") return;
    ASSERT_TRUE(wait_for_([&] {
      if (active_window_() != &mdi->form()) mdi->form().activate_();
      return active_window_() == &mdi->form();
    }));
  }
  // The box of the case given the typing by a click, with a few characters typed into it.
  void into_box(bool panel) {
    ASSERT_NO_FATAL_FAILURE(wait_main_active());
    if (panel) {
      mdi->gocmd_("rectangle");
      settle();
      const int32_t id = click_panel_field("AD_WIDTH");
      ASSERT_GE(id, 1);
      ASSERT_TRUE(wait_for_([&] { return focus_state_code_ == focus_panel_item_ && focus_toolbar_ == id; }));
    } else {
      ASSERT_NO_FATAL_FAILURE(click_into_box());
    }
    type_text("12");
  }
  // Whether the box still takes the typing, and what it holds.
  bool box_has_typing(bool panel) {
    if (panel) return focus_state_code_ == focus_panel_item_;
    if (classic()) return classic_box_has_keys();
    const window_* line = find_window_(mdi->cmd().hwnd());
    return focus_state_code_ == focus_command_line_ && line && line->has_focus_();
  }
  std::string box_text(bool panel) {
    if (panel) return mdi->panel().item_(focus_toolbar_).text;
    if (!classic()) return mdi->cmd().text();
    int32_t t = 0, s = 0;
    mdi->docktb()->getfocus_("CMD", t, s);
    return mdi->docktb()->toolbars[size_t(t)].slots[size_t(s)].text;
  }
};

TEST_P(box_shortcuts_session, ctrl_shortcuts_typed_in_a_box_act_as_in_the_view) {
  for (const bool panel : {false, true}) {
    SCOPED_TRACE(panel ? "tool panel field" : "command box");
    // A drawing of its own, not yet saved.
    if (is_set_(engine().file_change_())) answer_box(answer_no_);
    mdi->gocmd_("new");
    engine().state_begin_();
    engine().add_line_(0, 0, 30, 0);
    engine().state_save_("line");
    const std::vector<std::string> drawn = records();
    const std::string path = dir + (panel ? "panel.zaz" : "box.zaz");
    // Each shortcut typed after a click into the box and a few characters.
    auto in_box = [&](int32_t letter) {
      ASSERT_NO_FATAL_FAILURE(into_box(panel));
      const std::string typed = box_text(panel);
      ASSERT_NE(typed.find("12"), std::string::npos);
      ctrl(letter);
      EXPECT_TRUE(box_has_typing(panel)) << char(letter);
      // (A panel field may be refilled from its tool's value by what the shortcut did.)
      if (!panel) {
        EXPECT_EQ(box_text(panel), typed) << char(letter);
      }
    };

    answer_file(dialog_kind_::save_file, path, 1);
    ASSERT_NO_FATAL_FAILURE(in_box('S'));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(is_set_(engine().file_change_()));
    EXPECT_EQ(engine().file_name_(), path);

    ASSERT_NO_FATAL_FAILURE(in_box('N'));  // saved: no question
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(engine().file_name_(), "");

    answer_file(dialog_kind_::open_file, path);
    ASSERT_NO_FATAL_FAILURE(in_box('O'));
    EXPECT_EQ(records(), drawn);
    EXPECT_EQ(engine().file_name_(), path);

    mdi->dialogs_.take_calls_();
    ASSERT_NO_FATAL_FAILURE(in_box('P'));
    std::vector<std::string> shown;
    for (const dialog_call_rec_& d : mdi->dialogs_.take_calls_()) shown.push_back(d.name);
    EXPECT_EQ(shown, std::vector<std::string>{dlg_print_});
    // The view's Esc leaves the box before the next case.
    key(key_escape_);
    key(key_escape_);
  }
}

// "li", Ctrl+S, "ne" and Enter in the command box: the drawing is saved, and "line" runs.
TEST_P(box_shortcuts_session, typing_goes_on_in_the_command_box_after_a_shortcut) {
  engine().state_begin_();
  engine().add_line_(0, 0, 30, 0);
  engine().state_save_("line");
  const std::string path = dir + "li.zaz";
  answer_file(dialog_kind_::save_file, path, 1);
  ASSERT_NO_FATAL_FAILURE(wait_main_active());
  ASSERT_NO_FATAL_FAILURE(click_into_box());
  type_text("li");
  ctrl('S');
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(box_has_typing(false));
  type_text("ne");
  EXPECT_EQ(box_text(false), "line");
  inject_key_(key_type_::down, key_return_, 0, '\r');
  inject_key_(key_type_::up, key_return_);
  settle();
  EXPECT_EQ(box_text(false), "");  // taken
  EXPECT_EQ(mdi->tool_name_(), "LINE");
}

INSTANTIATE_BOTH_INTERFACES(box_shortcuts_session);

}  // namespace
