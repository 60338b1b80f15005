// Changes that make no undo step are still changes: a page's settings edited in the pages window
// (both interfaces) make the program ask before another drawing is opened and before it ends,
// and Yes writes them. The undo and redo controls follow the undo list, which a save empties;
// the line-width window's close box keeps the widths taken with Tab.
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/dialog_seam.h"
#include "modal_steps.h"
#include "shell/language.h"
#include "shell/ui_metrics.h"
#include "ui/controls/checkbox/checkbox.h"
#include "ui/controls/combo/combo.h"
#include "ui/controls/textbox/textbox.h"
#include "ui/frame/frame_proc.h"
#include "ui/frame/frame_table.h"

namespace {

class unsaved_settings_session : public modal_steps {
 public:  // the table's rows act through them
  // The control of this kind whose window lies at (x, y) of its parent's client area.
  template <class control>
  static control* at(window_& dialog, int32_t x, int32_t y) {
    for (control* c : controls_in<control>(dialog)) {
      window_* w = c->win_();
      if (!w || !w->parent_()) continue;
      const pixel_point_ mine = w->client_to_screen_({0, 0}), parent = w->parent_()->client_to_screen_({0, 0});
      if (mine.x - parent.x == x && mine.y - parent.y == y) return c;
    }
    return nullptr;
  }
  void press(int32_t code, int32_t shift = 0, uint32_t ch = 0) {
    inject_key_(key_type_::down, code, shift, ch);
    inject_key_(key_type_::up, code, shift);
    do_events_();
  }
  // Clicked into, its text replaced by typing, then Tab.
  void type_into(xctextbox_* box, const std::string& text) {
    ASSERT_NE(box, nullptr);
    click(*box->win_(), 10, 10);
    ASSERT_TRUE(wait_until([&] { return focused_window_() == box->win_(); }));
    press(key_end_);
    press(key_home_, mod_shift_);
    type_text(text);
    press(key_tab_, 0, 9);
  }
  // A row of a drop-down list picked with the mouse.
  void pick(xccombobox_* box, int32_t row) {
    ASSERT_NE(box, nullptr);
    click(*box->win_(), 20, 10);
    ASSERT_TRUE(wait_until([&] { return box->list_window_() && box->list_window_()->visible_(); }));
    const int32_t y = 2 + (row - box->state_().top_row) * ui_metrics_.list_row_h_ + ui_metrics_.list_row_h_ / 2;
    click(*box->list_window_(), 30, y);
    ASSERT_EQ(box->ListIndex(), row);
  }
  // A caption box of a top-level window (3 close), clicked where the frame paints it once the
  // window stays where the window manager puts it.
  static void click_caption_box_of(window_& w, int32_t which) {
    int32_t l = 0, t = 0, r = 0, b = 0;
    caption_button_state_(which, find_frame_index_(w.handle_()), l, t, r, b);
    ASSERT_LT(l, r);
    wait_placed(w);
    int32_t x = 0, y = 0;
    wait_for_([&] {
      const pixel_rect_ wr = w.window_rect_();
      x = wr.left + (l + r) / 2, y = wr.top + (t + b) / 2;
      window_* under = window_at_(x, y);
      while (under && under != &w && under->kind_() == window_kind_::child) under = under->parent_();
      return under == &w;
    });
    inject_mouse_(mouse_type_::move, x - 1, y);
    inject_mouse_(mouse_type_::move, x, y);
    inject_mouse_(mouse_type_::down, x, y, button_left_);
    inject_mouse_(mouse_type_::up, x, y, button_left_);
    do_events_();
  }
  // A cell of a ribbon group clicked on its main part, the group's tab chosen first.
  bool click_ribbon_cell(const std::string& key, int32_t cell) {
    xribbon_& r = mdi->ribbon()->model();
    const int32_t id = r.btnkey2id_(key);
    if (id < 1) return false;
    r.tab_id_(r.toolbars[size_t(r.controls[size_t(id)].toolbar_id)].tab_id);
    mdi->ribbon()->refresh_();
    settle();
    ribbon_rect_ rect;
    if (!r.control_rect_on_bar_(id, rect)) return false;
    const std::string& letters = r.controls[size_t(id)].text;
    int32_t x = rect.x;
    for (int32_t i = 1; i < cell && i <= int32_t(letters.size()); ++i)
      x += letters[size_t(i - 1)] == 'c' || letters[size_t(i - 1)] == 'C' ? r.metrics().group_combo_w_
                                                                          : r.metrics().group_button_w_;
    x += r.metrics().group_button_w_ / 2;
    click_ribbon_bar(x, rect.y + rect.h / 2);
    return true;
  }
  bool ribbon_ui() const { return mdi->docktb() == nullptr; }  // the classic one keeps a hidden ribbon
  // The pages window opened from its button, act run in it, then closed with its Close button.
  void in_pages_window(const std::function<void(window_&)>& act) {
    bool seen = false;
    when_modal_over(
        nullptr,
        [&](window_& w) {
          act(w);
          EXPECT_TRUE(click_button(w, lang_text_("common.close")));
          EXPECT_TRUE(wait_until([&] { return !w.visible_(); }));
        },
        seen);
    if (ribbon_ui())
      ASSERT_TRUE(click_ribbon("PAGES_PROP"));
    else
      ASSERT_TRUE(click_dock_button("PAGES"));
    EXPECT_TRUE(wait_until([&] { return seen && modal_window_() == nullptr; }));
    settle();
  }
  void click_open() {
    if (ribbon_ui())
      ASSERT_TRUE(click_ribbon_cell("FILE", 2));
    else
      ASSERT_TRUE(click_dock_button("OPEN"));
    wait_for_([] { return pending_dialog_replies_() == 0; });
    settle();
  }
  void click_save() {
    if (ribbon_ui())
      ASSERT_TRUE(click_ribbon_cell("FILE", 3));
    else
      ASSERT_TRUE(click_dock_button("SAVE"));
    wait_for_([] { return pending_dialog_replies_() == 0; });
    settle();
  }
  // Undo and redo as the interface shows them: the ribbon's undo group cells, or the classic
  // Edit menu's rows.
  std::pair<bool, bool> undo_redo_shown() {
    if (ribbon_ui()) {
      xribbon_& r = mdi->ribbon()->model();
      return {is_set_(r.cellenabled_("UNDO", 1)), is_set_(r.cellenabled_("UNDO", 2))};
    }
    return {is_set_(mdi->docktb()->menu_enabled_("UNDO")), is_set_(mdi->docktb()->menu_enabled_("REDO"))};
  }
};

// The settings rows of the pages window: where each control lies on its settings panel.
struct page_change_ {
  const char* name;
  std::function<void(unsaved_settings_session&, window_&)> make;
  std::function<bool(zaz_class_&, int16_t page)> made;
};

TEST_F(unsaved_settings_session, page_settings_ask_before_open_and_exit_in_both_interfaces_and_yes_keeps_them) {
  using s_ = unsaved_settings_session;
  const page_change_ changes[] = {
      {"sheets across", [](s_& s, window_& w) { s.type_into(at<xctextbox_>(w, 192, 184), "3"); },
       [](zaz_class_& e, int16_t p) { return e.page_cx_(p) == 3; }},
      {"sheets down", [](s_& s, window_& w) { s.type_into(at<xctextbox_>(w, 192, 216), "2"); },
       [](zaz_class_& e, int16_t p) { return e.page_cy_(p) == 2; }},
      {"scale", [](s_& s, window_& w) { s.pick(at<xccombobox_>(w, 96, 120), 3); },
       [](zaz_class_& e, int16_t p) { return e.page_scale_(p) == 3; }},
      {"paper width", [](s_& s, window_& w) { s.type_into(at<xctextbox_>(w, 96, 184), "420"); },
       [](zaz_class_& e, int16_t p) { return e.page_width_(p) == 420.f; }},
      {"paper turned",
       [](s_& s, window_& w) {
         xcbutton_* turn = at<xcbutton_>(w, 203, 152);
         ASSERT_NE(turn, nullptr);
         click(*turn->win_(), 10, 10);
       },
       [](zaz_class_& e, int16_t p) { return e.page_width_(p) == 210.f && e.page_height_(p) == 297.f; }},
      {"border",
       [](s_& s, window_& w) {
         xccheckbox_* border = at<xccheckbox_>(w, 24, 272);
         ASSERT_NE(border, nullptr);
         click(*border->win_(), 8, 10);
       },
       [](zaz_class_& e, int16_t p) { return !is_set_(e.page_show_border_(p)); }},
  };
  for (const char* gui : {"0", "1"}) {
    for (const page_change_& c : changes) {
      SCOPED_TRACE(std::string(*gui == '0' ? "ribbon, " : "classic, ") + c.name);
      start(gui);
      mdi->dialogs_.real_in_scripts_ = true;
      const std::string path = dir + "plan.zaz";
      answer_file(dialog_kind_::save_file, path);
      click_save();
      ASSERT_EQ(engine().file_name_(), path);
      ASSERT_FALSE(is_set_(engine().file_change_()));
      take_dialog_requests_();

      in_pages_window([&](window_& w) { c.make(*this, w); });
      const int16_t page = engine().page_active_();
      ASSERT_TRUE(c.made(engine(), page));
      EXPECT_EQ(engine().states_count_(), 0);  // no undo step

      // Opening another drawing asks first; Cancel keeps this one.
      answer_box(answer_cancel_);
      click_open();
      EXPECT_EQ(messages(), std::vector<std::string>{lang_text_("message.savefilequestion")});
      EXPECT_EQ(engine().file_name_(), path);

      // The close box asks too; Yes writes the change to the drawing's file and ends.
      answer_box(answer_yes_);
      click_caption_box_of(mdi->form(), 3);
      wait_for_([&] { return ended && !running_main_window_(); });
      settle();
      EXPECT_EQ(messages(), std::vector<std::string>{lang_text_("message.savefilequestion")});
      EXPECT_TRUE(ended);
      if (running_main_window_()) quit();
      clear_dialog_replies_();
      zaz_class_ again;
      ASSERT_EQ(again.file_open_(path), true_);
      EXPECT_TRUE(c.made(again, page));
    }
  }
}

TEST_F(unsaved_settings_session, undo_and_redo_show_unavailable_once_a_save_empties_the_list) {
  for (const char* gui : {"0", "1"}) {
    SCOPED_TRACE(*gui == '0' ? "ribbon" : "classic");
    start(gui);
    EXPECT_EQ(undo_redo_shown(), std::make_pair(false, false));  // a new drawing: nothing to undo
    for (const char* w : {"line", "10 10", "50 30", "60 0", "80 20"}) mdi->gocmd_(w);
    key(key_escape_);
    ASSERT_EQ(live_of_type(ot_line_), 2);
    EXPECT_EQ(undo_redo_shown(), std::make_pair(true, false));
    if (ribbon_ui())
      ASSERT_TRUE(click_ribbon_cell("UNDO", 1));
    else
      ASSERT_TRUE(click_dock_button("UNDO"));
    ASSERT_EQ(live_of_type(ot_line_), 1);
    EXPECT_EQ(undo_redo_shown(), std::make_pair(true, true));

    answer_file(dialog_kind_::save_file, dir + "saved" + gui + ".zaz");
    click_save();
    ASSERT_FALSE(is_set_(engine().file_change_()));
    ASSERT_EQ(engine().state_active_(), 0);
    EXPECT_EQ(undo_redo_shown(), std::make_pair(false, false));
    quit();
  }
}

TEST_F(unsaved_settings_session, the_line_width_windows_close_box_keeps_the_widths_taken_with_tab) {
  start("0");
  mdi->dialogs_.real_in_scripts_ = true;
  const float before2 = engine().line_width_(2);
  ASSERT_NE(before2, 2.5f);
  bool seen = false;
  when_modal_over(
      nullptr,
      [&](window_& w) {
        type_into(at<xctextbox_>(w, 80, 8), "2.5");  // taken with Tab: the focus is on width 2
        click_caption_box_of(w, 3);
        EXPECT_TRUE(wait_until([&] { return !w.visible_(); }));
      },
      seen);
  command("printlw");
  EXPECT_TRUE(seen);
  EXPECT_FLOAT_EQ(engine().line_width_(1), 2.5f);
  EXPECT_FLOAT_EQ(engine().line_width_(2), before2);
}

}  // namespace
