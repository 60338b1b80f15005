// The library tree lays out every row but draws only the rows that meet the painted surface:
// what a repaint draws is bounded by the window, whatever the number of folders, and the rows
// in the window paint exactly as when the whole tree is painted.
#include <algorithm>
#include <string>

#include "dialogs/library/library_tree.h"
#include "dialogs/text/dialog_fixture.h"
#include "shell/icons.h"

namespace {

struct tree_paint : dialog_fixture {
  void SetUp() override {
    dialog_fixture::SetUp();
    lib.file_new_(true_, "");
    t.icon_folder_empty = add_icon_(icon_folder_(), "libdir0_.ico", "libdir0_.ico", 0, 0);
    t.icon_folder_full = add_icon_(icon_folder_(), "libdir1_.ico", "libdir1_.ico", 0, 0);
  }
  // `tops` open top folders with a block each; the first `nested` of them also hold an open
  // sub-folder with a block. Answers the number of the last top folder.
  int32_t build(int32_t tops, int32_t nested) {
    int32_t last = 0;
    for (int32_t i = 1; i <= tops; ++i) {
      last = lib.libdir_add_("folder " + std::to_string(i), 0);
      if (i <= nested) add_block("b" + std::to_string(i), lib.libdir_add_("sub " + std::to_string(i), last));
      add_block("own" + std::to_string(i), last);
    }
    fit_tree_tables_(lib, t);
    std::fill(t.folder_open.begin(), t.folder_open.end(), true_);
    return last;
  }
  void add_block(const std::string& name, int32_t folder) {
    lib.select_clear_();
    lib.select_record_(lib.add_circle_(0, 0, 5), -1);
    lib.blocks_group_(lib.block_create_(name, 0, 0, false_), folder);
  }
  // Paints at a scroll into a fresh white surface; answers the y below the last row.
  int32_t paint(surface_& s, int32_t scroll, bool focus = false) {
    s.fill_colour_(0xFFFFFF);
    dc_ dc(s);
    return paint_library_tree_(dc, lib, t, scroll, focus);
  }
  zaz_class_ lib;
  library_tree_state_ t;
};

TEST_F(tree_paint, a_repaint_draws_only_the_rows_the_window_shows) {
  constexpr int32_t window_h = 400;
  const int32_t most = window_h / library_row_h_ + 2;  // a part row at the top and at the bottom
  for (const int32_t tops : {10, 20000}) {
    SCOPED_TRACE(tops);
    lib.file_new_(true_, "");
    const int32_t last = build(tops, 10);
    surface_ s(300, window_h);
    const int32_t rows = 2 * tops + 2 * 10;
    const int32_t content = paint(s, 0);
    EXPECT_EQ(content, rows * library_row_h_);
    for (const int32_t scroll : {0, 37, content / 2 + 5, std::max(0, content - window_h)}) {
      paint(s, scroll);
      EXPECT_LE(t.rows_drawn, most) << scroll;
      EXPECT_GE(t.rows_drawn, window_h / library_row_h_) << scroll;
      // Every row is still laid out, seen or not.
      EXPECT_EQ(t.folder_rects[size_t(last)].top, (rows - (tops <= 10 ? 4 : 2)) * library_row_h_ - scroll);
    }
  }
}

TEST_F(tree_paint, the_rows_in_the_window_paint_as_when_every_row_is_drawn) {
  build(20, 20);
  t.sel_kind = library_sel_folder_, t.sel_id = 9;  // a selected folder with its focus frame
  constexpr int32_t window_w = 300, window_h = 400, pad = 3 * library_row_h_;
  surface_ probe(window_w, window_h);
  const int32_t content = paint(probe, 0, true);
  for (const int32_t scroll : {0, 5, 100, 13 * library_row_h_ + 7, content - window_h}) {
    SCOPED_TRACE(scroll);
    surface_ window(window_w, window_h);
    paint(window, scroll, true);
    const library_rect_ focus = t.focus_rect;
    const int32_t drawn = t.rows_drawn;
    surface_ taller(window_w, window_h + 2 * pad);
    taller.fill_colour_(0xFFFFFF);
    {
      dc_ dc(taller);
      dc.set_origin_(0, pad);
      paint_library_tree_(dc, lib, t, scroll, true);
    }
    EXPECT_GT(t.rows_drawn, drawn);
    EXPECT_EQ(t.focus_rect.top, focus.top);
    int32_t mismatched = 0;
    for (int32_t y = 0; y < window_h; ++y)
      for (int32_t x = 0; x < window_w; ++x) mismatched += window.argb_(x, y) != taller.argb_(x, y + pad);
    EXPECT_EQ(mismatched, 0);
    // Something of the tree is in the window.
    int32_t inked = 0;
    for (int32_t y = 0; y < window_h; ++y) inked += window.argb_(8, y) != window.argb_(window_w - 1, y);
    EXPECT_GT(inked, 0);
  }
}

}  // namespace
