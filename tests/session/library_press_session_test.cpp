// A press on the block library's Close closes the library, also at the instant after a click
// that placed a block from it: the press belongs to the window under the pointer at the press,
// whatever the drawing's tool waits for, and places nothing under the library. The main window
// that the placing click activated stays below the library it owns. On an X server the pointer
// also goes the device's road, where the server sends the press to the drawing view that held
// the pointer.
#include <string>

#include "dialogs/library/library_window.h"
#include "engine/file/undo_bracket.h"
#include "session_steps.h"
#include "support/wait_for.h"

namespace {

class library_press_session : public session_steps {
 protected:
  using send_fn = bool (*)(mouse_type_, int32_t, int32_t, int32_t);

  void SetUp() override {
    session_steps::SetUp();
    start("0");
    engine().view_snap2grid_(false_);
    engine().view_snap2points_(false_);
    mdi->dialogs_.real_in_scripts_ = true;
    undo_bracket_(engine(), "shapes", [&] {
      engine().add_line_(0, 0, 20, 10);
      engine().add_circle_(10, 5, 4);
    });
    engine().select_all_();
    type_command("xlib");
    insert_selection_through_the_library();
  }
  void TearDown() override {
    release_library_window_();
    session_steps::TearDown();
  }
  ex_xlib_& library() { return show_library_window_(engine(), *library_engine_, &mdi->form()); }
  // The library opened again and its first listed block made the one to insert, as the user
  // picks its row and presses Insert.
  void insert_again() {
    type_command("xlib");
    ex_xlib_& lib = library();
    lib.ref_library_(true);
    for (size_t b = 1; b < lib.tree.block_rects.size(); ++b) {
      const library_rect_& r = lib.tree.block_rects[b];
      if (r.right <= r.left) continue;
      ASSERT_TRUE(click_where_it_is(lib.tree_(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
      break;
    }
    ASSERT_EQ(lib.tree.sel_kind, library_sel_block_);
    click_middle(*lib.insert_->win_());
    ASSERT_EQ(mdi->tool_name_(), "BLOCK");
  }
};

TEST_F(library_press_session, a_press_on_close_after_a_placing_click_closes_the_library_and_places_nothing) {
  struct case_ {
    const char* name;
    send_fn send;
    bool main_active;  // the main window active before the placing click, and the block placed before the press
  };
  const send_fn platform = [](mouse_type_ t, int32_t x, int32_t y, int32_t b) { return inject_mouse_(t, x, y, b); };
  const case_ cases[] = {
      {"the platform's events, at once", platform, false},
      {"the platform's events, the main window active", platform, true},
      {"the X server's pointer, at once", inject_x_pointer_, false},
      {"the X server's pointer, at once, again", inject_x_pointer_, false},
      {"the X server's pointer, at once, a third time", inject_x_pointer_, false},
      {"the X server's pointer, the main window active", inject_x_pointer_, true},
      {"the X server's pointer, the main window active, again", inject_x_pointer_, true},
  };
  bool first = true;
  for (const case_& c : cases) {
    if (c.send == inject_x_pointer_ && platform_name_() != "xcb") continue;
    SCOPED_TRACE(c.name);
    if (!first) insert_again();
    first = false;
    ex_xlib_& lib = library();
    window_& close = *lib.close_->win_();
    wait_placed(lib.window_of_());
    const pixel_point_ at = wait_until_under(close, {close.client_width_() / 2, close.client_height_() / 2});
    ASSERT_EQ(window_at_(at.x, at.y), &close) << "the library's Close does not show";
    const pixel_point_ free = uncovered_view_point();
    ASSERT_GE(free.x, 0) << "the library covers the whole drawing view";
    const pixel_point_ place = mdi->client().client_to_screen_(free);
    const int32_t inserts = live_of_type(ot_block_insert_);
    // The main window active, as a click on it leaves it: the window system then has it raised
    // last, and the library it owns still stands over it.
    if (c.main_active) {
      ASSERT_TRUE(bring_forward(mdi->form()));
    }
    // The placing click, the pointer arriving at its place first.
    ASSERT_TRUE(c.send(mouse_type_::move, place.x - 1, place.y, 0));
    ASSERT_TRUE(c.send(mouse_type_::move, place.x, place.y, 0));
    ASSERT_TRUE(c.send(mouse_type_::down, place.x, place.y, button_left_));
    ASSERT_TRUE(c.send(mouse_type_::up, place.x, place.y, button_left_));
    if (c.main_active) {
      ASSERT_TRUE(wait_for_([&] { return live_of_type(ot_block_insert_) == inserts + 1; }))
          << "the placing click placed no block";
    }
    // The hand goes on to the library's Close and presses it, once.
    ASSERT_TRUE(c.send(mouse_type_::move, at.x, at.y, 0));
    ASSERT_TRUE(c.send(mouse_type_::down, at.x, at.y, button_left_));
    ASSERT_TRUE(c.send(mouse_type_::up, at.x, at.y, button_left_));
    EXPECT_TRUE(wait_for_([&] { return !lib.window_of_().visible_(); })) << "the library stayed open";
    settle();
    EXPECT_EQ(live_of_type(ot_block_insert_), inserts + 1) << "the press on Close placed a block";
    key(key_escape_);
  }
}

}  // namespace
