// The classic main menu on the generated test skin in the Polish texts: every drop-down opened by
// a click on its title is wide enough that no row's text runs into its shortcut.
#include "classic_fixture.h"
#include "platform/window/inject.h"
#include "shell/ui_metrics.h"
#include "support/screen_photo.h"
#include "support/test_skin.h"
#include "ui/skin/paint_text.h"
#include "ui/skin/skin.h"

namespace {

class classic_menu_width : public mdi_fixture {
 protected:
  void SetUp() override {
    mdi_fixture::SetUp();
    ASSERT_TRUE(load_test_skin_());
    ASSERT_TRUE(load_language_("program_pl.lang"));
    open("1");
    ASSERT_NE(mdi->docktb(), nullptr);
    // Two steps, one taken back: undo and redo show available, in the row colour every row is
    // measured in (the flat test skin names no colour for an unavailable row).
    for (int i = 0; i < 2; ++i) {
      engine->state_begin_();
      engine->add_line_(0, 0, 10, float(i));
      engine->state_save_("line");
    }
    engine->state_undo_(1);
    mdi->ref_states_();
    ASSERT_EQ(tb().menu_enabled_("UNDO"), true_);
    ASSERT_EQ(tb().menu_enabled_("REDO"), true_);
  }
  xdocktb_& tb() { return *mdi->docktb(); }
};

// Runs of ink across a row (columns holding any pixel unlike the row's background), split where
// at least `gap` blank columns lie between them.
std::vector<std::pair<int32_t, int32_t>> ink_runs(const surface_& s, int32_t left, int32_t right, int32_t top,
                                                  int32_t bottom, uint32_t background, int32_t gap) {
  std::vector<std::pair<int32_t, int32_t>> runs;
  int32_t blank = gap;
  for (int32_t x = left; x < right; ++x) {
    bool ink = false;
    for (int32_t y = top; y < bottom && !ink; ++y) ink = (s.colour_(x, y) & 0xFFFFFFu) != background;
    if (!ink) {
      ++blank;
      continue;
    }
    if (blank >= gap || runs.empty())
      runs.push_back({x, x + 1});
    else
      runs.back().second = x + 1;
    blank = 0;
  }
  return runs;
}

TEST_F(classic_menu_width, no_row_text_runs_into_its_shortcut) {
  int32_t bar = 0;
  for (int32_t t = 1; t <= tb().tbcount_(); ++t)
    if (tb().toolbars[size_t(t)].menu == true_) bar = t;
  ASSERT_GT(bar, 0);
  window_* bar_window = tb().tool_window_(bar);
  ASSERT_NE(bar_window, nullptr);
  int32_t rows_checked = 0, menus = 0;
  for (int32_t slot = 1; slot <= tb().toolbars[size_t(bar)].slot_count; ++slot) {
    const int32_t b = tb().slot_button_id_(bar, slot);
    if (b < 1 || tb().button_(b).items.empty()) continue;
    SCOPED_TRACE(tb().button_(b).key);
    tb().paint_toolbar_(bar, -1, -1);
    const dock_button_slot_rec_& s = tb().toolbars[size_t(bar)].slots[size_t(slot)];
    if (s.width < 1) continue;
    // The user clicks the title where no floating toolbar covers it; the drop-down opens below.
    int32_t x = -1, y = s.y + s.height / 2;
    for (int32_t dx = 2; dx < s.width - 1 && x < 0; dx += 2) {
      const pixel_point_ p = bar_window->client_to_screen_({s.x + dx, y});
      if (window_at_(p.x, p.y) == bar_window) x = s.x + dx;
    }
    if (x < 0) continue;
    inject_mouse_at_(*bar_window, mouse_type_::move, x - 1, y);
    inject_mouse_at_(*bar_window, mouse_type_::move, x, y);
    inject_mouse_at_(*bar_window, mouse_type_::down, x, y, button_left_);
    inject_mouse_at_(*bar_window, mouse_type_::up, x, y, button_left_);
    do_events_();
    ASSERT_TRUE(tb().menu_shown_(1)) << s.x << "," << s.y << " " << s.width << "x" << s.height;
    surface_ shot;
    ASSERT_TRUE(photograph_(tb().menu_window_(1), shot));
    save_png_(shot, "classic_menu_" + tb().button_(b).key + ".png");
    dc_ dc(shot);
    for (const dock_menu_item_rec_& it : tb().button_(b).items) {
      if (it.shortcut.empty() || it.text == "-") continue;
      SCOPED_TRACE(it.text + " / " + it.shortcut);
      const int32_t shortcut_w = ui_text_size_(dc, it.shortcut, false_);
      // Blank columns between the text and the shortcut: wider than any space inside either.
      // Within the row, left of the menu's frame and drop shadow.
      // The menu lies on the skin's menu colour.
      const auto runs = ink_runs(shot, it.x + ui_metrics_.menu_row_h_ + 1, tb().menu_width - 3, it.y + 2,
                                 it.y + it.height - 2, uint32_t(skin_.palette.color_main_menu) & 0xFFFFFFu, 8);
      ASSERT_GE(runs.size(), 2u) << "text and shortcut in one run of ink";
      EXPECT_LE(runs.back().second - runs.back().first, shortcut_w + 1);
      ++rows_checked;
    }
    // A second click on the title closes it again.
    inject_mouse_at_(*bar_window, mouse_type_::down, x, y, button_left_);
    inject_mouse_at_(*bar_window, mouse_type_::up, x, y, button_left_);
    do_events_();
    ++menus;
  }
  EXPECT_GE(menus, 5);
  EXPECT_GE(rows_checked, 10);
}

}  // namespace
