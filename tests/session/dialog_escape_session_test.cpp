// The dialogs of the main window and of the options, driven from the keyboard as a user does:
// Tab moves the focus within the dialog, and Esc leaves it as its Cancel or Close does; in the
// page manager a value being typed is dropped, and Tab and Enter take a typed value in every
// field.
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "dialogs/library/library_window.h"
#include "dialogs/options/guiopt.h"
#include "mainwindow/commands/command_entry.h"
#include "mainwindow/dialog_seam.h"
#include "modal_steps.h"
#include "shell/ui_metrics.h"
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
  // them returns to where the focus was.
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
  const case_ cases[] = {{dlg_pages_, true},        {dlg_layers_, true},     {dlg_dimstyles_, true},
                         {dlg_options_, true},      {dlg_about_, false},     {dlg_select_filter_, true},
                         {dlg_print_, true},        {dlg_line_width_, true}, {dlg_printer_setup_, true},
                         {dlg_hatch_, false},       {dlg_text_, true},       {dlg_text_, true, true},
                         {dlg_drawing_props_, true}};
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

// Esc in the layer manager's name box drops the name being typed and nothing more: the dialog
// stays, and a second Esc leaves it.
TEST_F(dialog_escape_session, esc_in_the_layer_name_box_drops_the_name_and_keeps_the_dialog) {
  zaz_class_& e = engine();
  const int16_t layer = e.layer_active_();
  const std::string title = e.layer_title_(layer);
  bool seen = false, box_shown = false, box_gone = false, stayed = false, second_left = false;
  when_modal_over(
      nullptr,
      [&](window_& w) {
        std::vector<xctextbox_*> boxes = controls_in<xctextbox_>(w);
        ASSERT_EQ(boxes.size(), 1u);
        window_& name_box = *boxes[0]->win_();
        window_& table = *name_box.parent_();
        // The active layer's name: the first click keeps it active, the second opens the box.
        const int32_t y = ui_metrics_.list_row_h_ * (layer + 1) - ui_metrics_.list_row_h_ / 2;
        click(table, 100, y);
        click(table, 100, y);
        box_shown = wait_until([&] { return name_box.visible_() && focused_window_() == &name_box; });
        type_text("Renamed");
        press(key_escape_, 0, 27);
        box_gone = wait_until([&] { return !name_box.visible_(); });
        settle();
        stayed = w.visible_() && modal_window_() == &w;
        press(key_escape_, 0, 27);
        second_left = wait_until([&] { return !w.visible_(); });
      },
      seen);
  mdi->dialogs_.show_(dlg_layers_);
  ASSERT_TRUE(seen);
  EXPECT_TRUE(box_shown);
  EXPECT_TRUE(box_gone);
  EXPECT_TRUE(stayed) << "Esc in the name box closed the layer manager";
  EXPECT_TRUE(second_left);
  EXPECT_EQ(e.layer_title_(layer), title);
}

// The block library leaves on Esc as its Close does, wherever the keyboard is in it; in the
// rename box Esc drops the rename only.
TEST_F(dialog_escape_session, esc_closes_the_block_library_and_drops_only_a_rename_in_it) {
  for (const bool renaming : {false, true}) {
    SCOPED_TRACE(renaming ? "renaming a folder" : "the tree");
    type_command("xlib");
    pixel_rect_ r;
    ASSERT_TRUE(mdi->dialogs_.library_rect_(r));
    ex_xlib_& lib = show_library_window_(engine(), *library_engine_, &mdi->form());
    window_& win = lib.window_of_();
    ASSERT_TRUE(bring_forward(win));
    click(lib.tree_(), 200, 300);
    ASSERT_TRUE(wait_until([&] { return focused_window_() == &lib.tree_(); }));
    if (renaming) {
      lib.add_library_folder_();  // as its popup item does: the new folder's name box opens
      window_& box = *lib.edit_->win_();
      ASSERT_TRUE(wait_until([&] { return box.visible_() && focused_window_() == &box; }));
      const int32_t folder = lib.tree.sel_id;
      const std::string name = library_engine_->libdir_title_(folder);
      type_text("Renamed");
      press(key_escape_, 0, 27);
      ASSERT_TRUE(wait_until([&] { return !box.visible_(); }));
      settle();
      EXPECT_TRUE(win.visible_()) << "Esc in the rename box closed the library";
      EXPECT_EQ(library_engine_->libdir_title_(folder), name);
    }
    press(key_escape_, 0, 27);
    EXPECT_TRUE(wait_until([&] { return !win.visible_(); }));
    settle();
  }
  release_library_window_();
}

}  // namespace
