// Input that must stay where the user put it, in both interfaces: a click on a control never
// reaches the drawing view or its tool, and keys typed into a text box stay in it.
#include <vector>

#include "dialogs/library/library_window.h"
#include "interface_fixture.h"
#include "session_steps.h"
#include "shell/focus_state.h"
#include "support/screen_photo.h"
#include "support/wait_for.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

namespace {

class stray_input_session : public interface_fixture {
 protected:
  void SetUp() override {
    interface_fixture::SetUp();
    engine().state_begin_();
    engine().add_line_(0, 0, 30, 0);
    engine().add_circle_(10, 10, 6);
    engine().state_save_("parts");
    mdi->ref_(false_, false_);
  }
  // A block of everything drawn, made the BLOCK tool's block to place.
  void block_tool() {
    engine().select_all_();
    mdi->gocmd_("block.add");
    settle();
    ASSERT_EQ(engine().blocks_count_(), 1);
    engine().select_clear_();
    mdi->state_().block_to_insert_ = 1;
    mdi->gocmd_("block");
    settle();
    ASSERT_EQ(mdi->tool_name_(), "BLOCK");
  }
};

// The library window opens over the view under a resting pointer, while the BLOCK tool waits
// for its click and the view still tracks the pointer: the first click, on the window's Close
// button, closes the window and places nothing.
TEST_P(stray_input_session, the_library_close_button_over_the_view_places_no_block) {
  block_tool();
  mdi->dialogs_.real_in_scripts_ = true;
  const window_& view = mdi->client();
  const pixel_rect_ v = view.window_rect_();
  const pixel_point_ mid{(v.left + v.right) / 2, (v.top + v.bottom) / 2};
  inject_mouse_(mouse_type_::move, mid.x - 1, mid.y);
  inject_mouse_(mouse_type_::move, mid.x, mid.y);
  ASSERT_TRUE(view.has_capture_());
  mdi->gocmd_("xlib");
  settle();
  ex_xlib_& lib = show_library_window_(engine(), *library_engine_, &mdi->form());
  ASSERT_TRUE(lib.open_());
  // The window placed so that its Close button lies under the pointer. A window manager moves
  // it when it gets round to it, and one still placing the new window has it elsewhere than
  // the program asked meanwhile: the move is made again from where it then shows.
  window_& win = lib.window_of_();
  window_& close = *lib.close_->win_();
  wait_for_([&] {
    if (window_at_(mid.x, mid.y) == &close) return true;
    wait_placed(win);
    const pixel_rect_ w = win.window_rect_(), c = close.window_rect_();
    const pixel_point_ to{w.left + mid.x - (c.left + c.right) / 2, w.top + mid.y - (c.top + c.bottom) / 2};
    if (to.x != w.left || to.y != w.top) win.move_to_(to.x, to.y);
    return false;
  });
  ASSERT_EQ(window_at_(mid.x, mid.y), &close);
  const int32_t steps = engine().state_active_();
  inject_mouse_(mouse_type_::down, mid.x, mid.y, button_left_);
  inject_mouse_(mouse_type_::up, mid.x, mid.y, button_left_);
  settle();
  EXPECT_FALSE(lib.open_());
  EXPECT_EQ(live_of_type(ot_block_insert_), 0);
  EXPECT_EQ(engine().state_active_(), steps);
}

// The tool panel's "Pattern..." button opens the pattern palette, also as the first click after
// the pointer was over the view.
TEST_P(stray_input_session, the_pattern_button_opens_the_palette_and_leaves_the_view) {
  mdi->gocmd_("hatch");
  settle();
  ASSERT_EQ(mdi->tool_name_(), "HATCH");
  move_to(20, 20);
  move_to(21, 21);
  const float zoom = engine().view_zoom_();
  const float px = engine().view_posx_(), py = engine().view_posy_();
  // The library window is the active one: the click on the panel is the first in the main window.
  mdi->dialogs_.real_in_scripts_ = true;
  mdi->dialogs_.script_(dlg_hatch_, [](const std::string&) { return dlg_closed_; });
  mdi->gocmd_("xlib");
  settle();
  ex_xlib_& lib = show_library_window_(engine(), *library_engine_, &mdi->form());
  lib.window_of_().move_to_(mdi->form().window_rect_().right - 40, mdi->form().window_rect_().bottom - 40);
  // A window manager grants the activation when it gets round to it.
  bring_forward(lib.window_of_());
  take_dialog_requests_();
  mdi->dialogs_.take_calls_();
  xcpanelbox_& panel = mdi->panel();
  const int32_t id = panel.key2id_("AD_HATCH");
  ASSERT_GE(id, 1);
  panel.refresh_();
  const panel_item_rec_& it = panel.item_(id);
  ASSERT_GT(it.painted_w, 0);
  window_& pw = *panel.panel_window_();
  click_screen(pw.client_to_screen_({it.painted_x + it.painted_w / 2, it.painted_y + it.painted_h / 2}));
  std::vector<std::string> shown;
  for (const dialog_call_rec_& d : mdi->dialogs_.take_calls_()) shown.push_back(d.name);
  EXPECT_EQ(shown, std::vector<std::string>{dlg_hatch_});
  EXPECT_EQ(engine().view_zoom_(), zoom);
  EXPECT_EQ(engine().view_posx_(), px);
  EXPECT_EQ(engine().view_posy_(), py);
}

// Ctrl+A in a text box of the tool panel selects the box's text, not the drawing; the keys after
// it edit the box.
TEST_P(stray_input_session, ctrl_a_in_a_panel_text_box_selects_its_text_and_keys_stay_in_it) {
  mdi->gocmd_("rectangle");
  settle();
  // Keys reach the program only once the manager has made its window the active one; a test's
  // click, unlike the user's, does not ask the manager for that.
  ASSERT_TRUE(wait_for_([&] {
    if (active_window_() != &mdi->form()) mdi->form().activate_();
    return active_window_() == &mdi->form();
  }));
  xcpanelbox_& panel = mdi->panel();
  move_to(20, 20);
  const int32_t id = click_panel_field("AD_WIDTH");
  ASSERT_GE(id, 1);
  // The field takes the typing once the click has reached it, however late the manager is.
  ASSERT_TRUE(wait_for_([&] { return focus_state_code_ == focus_panel_item_ && focus_toolbar_ == id; }))
      << "the typing stays with " << focus_state_code_;
  type_text("12");
  key('A', mod_ctrl_);
  type_text("7");
  EXPECT_EQ(engine().select_info_(), 0);
  EXPECT_EQ(panel.item_(id).text, "7") << "the typing went to " << focus_state_code_ << " (item " << focus_toolbar_
                                       << "), the keys to the view: " << (focused_window_() == &mdi->client());
  EXPECT_EQ(mdi->tool_name_(), "RECTANGLE");
}

// Esc during a block insertion takes the preview off the view at once, also when the key
// reaches the main window while it is not the active one (no window manager activated it).
TEST_P(stray_input_session, esc_takes_the_block_preview_off_in_an_inactive_main_window) {
  window_& view = mdi->client();
  block_tool();       // the blocks list opens beside the view for the new block
  wait_placed(view);  // the view takes its new size in its own time
  // Where the program reads the view to be is where the screen shows it.
  ASSERT_TRUE(wait_true_place(mdi->form()));
  const pixel_point_ mid{view.client_width_() / 2, view.client_height_() / 2};
  // The view as the program painted it: under mutter on a busy machine the screen has been seen
  // to keep the view's picture from before the list opened for as long as nothing painted
  // again, though Qt had sent the new one to the server.
  surface_ before, preview, after;
  ASSERT_TRUE(painted_client_(view, before));
  inject_mouse_at_(view, mouse_type_::move, mid.x - 1, mid.y);
  inject_mouse_at_(view, mouse_type_::move, mid.x, mid.y);
  settle();
  ASSERT_TRUE(photograph_shown_(view, preview));
  // Another window took the activation and went; without a window manager nothing gives it
  // back to the main window (a manager may).
  window_options_ o;
  o.title = "other";
  // Clear of the view, so that its going uncovers none of it.
  const pixel_rect_ f = mdi->form().window_rect_();
  o.x = f.left;
  o.y = f.bottom + 40;
  o.width = o.height = 60;
  std::unique_ptr<window_> other = create_window_(o);
  other->show_();
  other->activate_();
  settle();
  other.reset();
  view.set_focus_();  // the view keeps the keyboard, as the program asks
  settle();
  const int32_t step_at_esc = mdi->ds_tn_();
  ASSERT_TRUE(inject_key_(key_type_::down, key_escape_, 0));
  inject_key_(key_type_::up, key_escape_, 0);
  settle();
  ASSERT_TRUE(photograph_shown_(view, after));
  // Off the tool's cross-hair at the pointer, what the preview changed is as it was before, on
  // the screen and in the view's own painting.
  surface_ own;
  ASSERT_TRUE(painted_client_(view, own));
  int32_t shown = 0, left = 0, left_own = 0;
  for (int32_t y = 0; y < before.height_(); ++y)
    for (int32_t x = 0; x < before.width_(); ++x) {
      if (x == mid.x || y == mid.y) continue;
      const uint32_t was = before.colour_(x, y) & 0xFFFFFFu;
      if ((preview.colour_(x, y) & 0xFFFFFFu) == was) continue;
      ++shown;
      left += (after.colour_(x, y) & 0xFFFFFFu) != was;
      left_own += (own.colour_(x, y) & 0xFFFFFFu) != was;
    }
  EXPECT_GT(shown, 20);
  EXPECT_EQ(left, 0) << "of " << shown << " the view's own painting holds " << left_own << " (tool step " << step_at_esc
                     << " at the Esc, focus state " << focus_state_code_ << ")";
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(interfaces, stray_input_session, ::testing::Values("0", "1"));
