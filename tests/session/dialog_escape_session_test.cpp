// The dialogs of the main window and of the options, driven from the keyboard as a user does:
// Tab moves the focus within the dialog, and Esc leaves it as its Cancel or Close does; in the
// page manager a value being typed is dropped, and Tab and Enter take a typed value in every
// field.
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "dialogs/options/guiopt.h"
#include "mainwindow/commands/command_entry.h"
#include "mainwindow/dialog_seam.h"
#include "modal_steps.h"
#include "ui/controls/textbox/textbox.h"

namespace {

class dialog_escape_session : public modal_steps {
 protected:
  void SetUp() override {
    modal_steps::SetUp();
    start("0");
    mdi->dialogs_.real_in_scripts_ = true;
  }
  // Whether w lies inside the top-level window top.
  static bool inside(const window_* w, const window_* top) {
    for (int depth = 0; w && depth < 64; ++depth, w = w->parent_())
      if (w == top) return true;
    return false;
  }
  void press(int32_t code, int32_t shift = 0, uint32_t ch = 0) {
    inject_key_(key_type_::down, code, shift, ch);
    inject_key_(key_type_::up, code, shift);
    do_events_();
  }
  struct result_ {
    bool seen = false, tab_moved = false, esc_left = false;
  };
  // In the dialog that comes up: a Tab, then Esc; what each did. With back, a Shift+Tab between
  // them returns to where the focus was: the text dialog leaves on Esc from its boxes only.
  void tab_then_escape(result_& r, bool tab_moves, bool back = false) {
    when_modal_over(
        nullptr,
        [&r, this, tab_moves, back](window_& w) {
          const window_handle_ h = w.handle_();
          window_* before = focused_window_();
          press(key_tab_);
          r.tab_moved = wait_until([&] {
            const window_* now = focused_window_();
            return inside(now, &w) && (!tab_moves || now != before);
          });
          if (back) {
            press(key_tab_, mod_shift_);
            r.tab_moved = r.tab_moved && wait_until([&] { return focused_window_() == before; });
          }
          press(key_escape_, 0, 27);
          r.esc_left = wait_until([&] {
            const window_* still = find_window_(h);
            return !still || !still->visible_();
          });
        },
        r.seen);
  }
};

TEST_F(dialog_escape_session, tab_moves_within_the_dialogs_and_esc_leaves_them) {
  struct case_ {
    const char* dialog;
    bool tab_moves;  // false: one control only, the focus stays on it
    bool back = false;
  };
  const case_ cases[] = {{dlg_pages_, true},   {dlg_layers_, true},     {dlg_dimstyles_, true},
                         {dlg_options_, true}, {dlg_about_, false},     {dlg_select_filter_, true},
                         {dlg_print_, true},   {dlg_line_width_, true}, {dlg_printer_setup_, true},
                         {dlg_hatch_, false},  {dlg_text_, true, true}, {dlg_drawing_props_, true}};
  for (const case_& c : cases) {
    SCOPED_TRACE(c.dialog);
    result_ r;
    tab_then_escape(r, c.tab_moves, c.back);
    mdi->dialogs_.show_(c.dialog);
    EXPECT_TRUE(r.seen);
    EXPECT_TRUE(r.tab_moved);
    EXPECT_TRUE(r.esc_left);
    EXPECT_EQ(modal_window_(), nullptr);
    settle();
  }
  // The interface options, opened from the options.
  result_ r;
  tab_then_escape(r, true);
  {
    OPT_ opt;
    opt.reload_();
    opt.show_modal_(&mdi->form());
  }
  EXPECT_TRUE(r.seen);
  EXPECT_TRUE(r.tab_moved);
  EXPECT_TRUE(r.esc_left);
}

TEST_F(dialog_escape_session, the_page_managers_fields_take_tab_and_enter_and_esc_drops_what_is_typed) {
  zaz_class_& e = engine();
  const int32_t page = e.page_active_();
  bool seen = false;
  when_modal_over(
      nullptr,
      [&](window_& w) {
        // The two sheet-count fields, the narrow ones: sheets across above sheets down.
        std::vector<xctextbox_*> counts;
        for (xctextbox_* b : controls_in<xctextbox_>(w))
          if (b->win_() && b->win_()->client_width_() < 40) counts.push_back(b);
        ASSERT_EQ(counts.size(), 2u);
        if (counts[0]->win_()->window_rect_().top > counts[1]->win_()->window_rect_().top)
          std::swap(counts[0], counts[1]);
        xctextbox_& sheets_across = *counts[0];
        xctextbox_& sheets_down = *counts[1];
        for (const auto& [box, key, value] :
             {std::tuple{&sheets_down, key_tab_, 3}, std::tuple{&sheets_down, key_return_, 4},
              std::tuple{&sheets_across, key_tab_, 2}, std::tuple{&sheets_across, key_return_, 5}}) {
          SCOPED_TRACE(std::to_string(key) + " " + std::to_string(value));
          click(*box->win_(), 10, 10);
          ASSERT_TRUE(wait_until([&] { return focused_window_() == box->win_(); }));
          press(key_end_);
          press(key_end_, mod_shift_);
          press(key_home_, mod_shift_);
          type_text(std::to_string(value));
          press(key, 0, key == key_return_ ? 13 : 9);
          EXPECT_EQ(box == &sheets_down ? e.page_cy_(page) : e.page_cx_(page), value);
        }
        // A value being typed, then Esc: the page keeps what it had.
        click(*sheets_down.win_(), 10, 10);
        press(key_end_);
        press(key_home_, mod_shift_);
        type_text("9");
        press(key_escape_, 0, 27);
        EXPECT_TRUE(wait_until([&] { return !w.visible_(); }));
      },
      seen);
  mdi->dialogs_.show_(dlg_pages_);
  EXPECT_TRUE(seen);
  EXPECT_EQ(e.page_cx_(page), 5);
  EXPECT_EQ(e.page_cy_(page), 4);
}

}  // namespace
