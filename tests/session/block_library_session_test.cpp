// The drawing's blocks as the user sees them: the blocks list of the side panel after a block
// comes from the library window or from Create block, and the library window reached by its
// shortcut in both interfaces.
#include <cstring>

#include "dialogs/library/library_window.h"
#include "engine/file/undo_bracket.h"
#include "platform/gdi/surface.h"
#include "platform/input/input_events.h"
#include "session_steps.h"
#include "support/wait_for.h"

namespace {

class blocks_list_session : public session_steps {
 protected:
  // What the blocks list shows on the screen now.
  surface_ shown_list() {
    settle();
    surface_ s;
    EXPECT_TRUE(mdi->panel2().grab_(s));
    return s;
  }
  // The list as a full repaint from the drawing paints it now.
  surface_ list_as_it_is() {
    mdi->ref_blocks_(-1, -1);
    return shown_list();
  }
  static bool same(const surface_& a, const surface_& b) {
    return a.width_() == b.width_() && a.height_() == b.height_() && !a.empty_() &&
           std::memcmp(a.pixels_(), b.pixels_(), size_t(a.stride_()) * size_t(a.height_())) == 0;
  }
  // Whether the cell of the i-th listed block (from 0) holds anything but the background.
  bool cell_painted(const surface_& s, int32_t i) {
    const int32_t left = 59 * (i % 2) + 6, top = 71 * (i / 2) + 6;
    const uint32_t back = s.colour_(1, 1);
    for (int32_t y = top; y < top + 65; ++y)
      for (int32_t x = left; x < left + 50; ++x)
        if (s.colour_(x, y) != back) return true;
    return false;
  }
  int32_t listed_blocks() {
    int32_t n = 0;
    for (int32_t b = 1; b <= engine().blocks_count_(); ++b) n += engine().blocks_hidden_(b) != true_;
    return n;
  }
  void draw_and_select_two_shapes() {
    undo_bracket_(engine(), "shapes", [&] {
      engine().add_line_(0, 0, 20, 10);
      engine().add_circle_(10, 5, 4);
    });
    engine().select_all_();
  }
  // The main window brought forward; a window manager hands the activation over in its time.
  void activate_main() {
    mdi->form().activate_();
    wait_for_([&] { return active_window_() == &mdi->form(); });
    settle();
  }
  // The list as the user opens it, with the view holding the keyboard.
  void open_blocks_list() {
    activate_main();
    move_to(10, 10);
    key('B', mod_ctrl_);
    ASSERT_EQ(mdi->state_().side_panel_mode_, 1);
  }
  // Create block as the user reaches it: the Tools menu's shortcut, or the ribbon's button.
  void create_block(const char* type) {
    if (std::string(type) == "1") {
      // The keyboard goes back to the view with a click there (which drops the selection).
      activate_main();
      click_view_corner();
      engine().select_all_();
      key('B', mod_ctrl_ | mod_shift_);
    } else {
      ASSERT_TRUE(click_ribbon("BLOCK_ADD"));
    }
  }
};

// Create block shows the new block at once: in the open blocks list, or in the list it opens
// when the side panel shows nothing or the property editor.
TEST_F(blocks_list_session, create_block_shows_the_new_block_in_the_list_at_once) {
  for (const char* type : {"1", "0"}) {
    for (const char* panel_before : {"blocks", "", "edit"}) {
      SCOPED_TRACE(std::string(type) + " " + panel_before);
      start(type);
      if (std::string(panel_before) == "blocks") open_blocks_list();
      if (std::string(panel_before) == "edit") type_command("edit");
      draw_and_select_two_shapes();
      ASSERT_EQ(listed_blocks(), 0);
      create_block(type);
      ASSERT_EQ(listed_blocks(), 1);
      EXPECT_EQ(mdi->state_().side_panel_mode_, 1);
      EXPECT_TRUE(mdi->panel2().visible_());
      const surface_ shown = shown_list();
      EXPECT_TRUE(cell_painted(shown, 0));
      EXPECT_TRUE(same(shown, list_as_it_is()));
      quit();
    }
  }
}

// A block placed from the library becomes the block to insert (a hidden one, which the list
// does not show): the block chosen in the list before loses its highlight at once.
TEST_F(blocks_list_session, a_block_from_the_library_takes_the_lists_highlight_at_once) {
  for (const char* type : {"1", "0"}) {
    SCOPED_TRACE(type);
    start(type);
    open_blocks_list();
    draw_and_select_two_shapes();
    create_block(type);
    ASSERT_EQ(listed_blocks(), 1);
    const surface_ plain = list_as_it_is();
    inject_mouse_at_(mdi->panel2(), mouse_type_::move, 30, 30);
    inject_mouse_at_(mdi->panel2(), mouse_type_::down, 30, 30, button_left_);
    inject_mouse_at_(mdi->panel2(), mouse_type_::up, 30, 30, button_left_);
    ASSERT_EQ(mdi->state_().block_to_insert_, 1);
    ASSERT_FALSE(same(shown_list(), plain));  // chosen: highlighted
    engine().select_all_();
    mdi->dialogs_.real_in_scripts_ = true;
    type_command("xlib");
    insert_selection_through_the_library();
    ASSERT_NE(mdi->state_().block_to_insert_, 1);
    const surface_ shown = shown_list();
    EXPECT_TRUE(same(shown, plain));
    EXPECT_TRUE(same(shown, list_as_it_is()));
    release_library_window_();
    quit();
  }
}

// Ctrl+Shift+K opens the library window in both interfaces.
TEST_F(blocks_list_session, ctrl_shift_k_opens_the_library_window_in_both_interfaces) {
  for (const char* type : {"1", "0"}) {
    SCOPED_TRACE(type);
    start(type);
    mdi->dialogs_.real_in_scripts_ = true;
    activate_main();
    pixel_rect_ r;
    ASSERT_FALSE(mdi->dialogs_.library_rect_(r));
    move_to(10, 10);
    key('K', mod_ctrl_ | mod_shift_);
    ASSERT_TRUE(mdi->dialogs_.library_rect_(r));
    ex_xlib_& lib = show_library_window_(engine(), *library_engine_, &mdi->form());  // the open one
    EXPECT_TRUE(lib.window_of_().visible_());
    EXPECT_EQ(lib.window_of_().title_(), lang_text_("window.xlib.title"));
    // Its make-block button says what it does when the pointer rests on it.
    EXPECT_FALSE(lib.iblock_->win_()->tooltip_().empty());
    EXPECT_EQ(lib.iblock_->win_()->tooltip_(), lang_text_("window.xlib.insblock.tip"));
    release_library_window_();
    quit();
  }
}

}  // namespace
