// Drawing beside the program's floating tool windows under a window manager: choosing a tool on a
// floating toolbar leaves the main window active, so the first click in the drawing places the
// first point; the floating tool panel stays over the main window (maximised too) while the user
// draws; a length typed into it mid-figure finishes the figure at the next click; and a press
// into the drawing that brings the main window back from another program keeps its point.
// Stacking is read from the screen's pixels, activation from the window system.
#include <memory>
#include <string>
#include <utility>

#include "platform/services/screen.h"
#include "session_steps.h"
#include "support/screen_photo.h"
#include "support/wait_for.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

namespace {

class tool_window_session : public session_steps {
 protected:
  // The drawing holds one line, drawn from (x1, y1) to (x2, y2).
  void expect_the_line(float x1, float y1, float x2, float y2) {
    ASSERT_EQ(live_of_type(ot_line_), 1);
    const object_rec_& o = engine().object_(last_record());
    EXPECT_NEAR(o.x1, x1, 0.5);
    EXPECT_NEAR(o.y1, y1, 0.5);
    EXPECT_NEAR(o.x2, x2, 0.5);
    EXPECT_NEAR(o.y2, y2, 0.5);
  }
  // Starts the classic or ribbon interface as after a session that ended in this window state
  // (0 normal, 2 maximised), with the snaps that would move a pointed point off.
  void start_in(const char* gui, int32_t state) {
    save_setting_("kalvinor.zaz", "windows\\MDI", "WinState", std::to_string(state));
    start(gui);
    const show_state_ want = state == 2 ? show_state_::maximized : show_state_::normal;
    wait_for_([&] { return mdi->form().state_() == want; });
    ASSERT_EQ(mdi->form().state_(), want);
    engine().view_snap2grid_(false_);
    engine().view_snap2points_(false_);
  }
  // Lets the window manager act on what the program asked of it: until the active window and
  // the main window's place have stayed as they are for a moment.
  void let_manager_act() {
    wait_steady_([&] { return std::pair(active_window_(), mdi->form().window_rect_()); }, 300);
  }
  bool main_active() { return active_window_() == &mdi->form(); }
  // A click into the drawing as it comes under a window manager, which raises the window the user
  // clicks into before the click reaches it.
  void click_raised(float x, float y) {
    mdi->form().raise_();
    let_manager_act();
    click_at(x, y);
  }
  // The pixels of the tool panel that the screen does not show as the panel painted them.
  int32_t panel_pixels_hidden() {
    window_* p = mdi->panel_window();
    if (!p || !p->visible_()) return -1;
    surface_ shown;
    if (!capture_screen_(p->client_rect_(), shown)) return -2;
    const surface_& painted = p->client_surface_();
    int32_t differ = 0;
    for (int32_t y = 0; y < std::min(shown.height_(), painted.height_()); ++y)
      for (int32_t x = 0; x < std::min(shown.width_(), painted.width_()); ++x)
        differ += (shown.colour_(x, y) & 0xFFFFFFu) != (painted.colour_(x, y) & 0xFFFFFFu);
    return differ;
  }
  // A click on the check box of the panel's checked value item with this key (left of its text
  // field), where the panel shows it: the value is kept and its field takes the typing.
  int32_t click_panel_check(const std::string& key) {
    xcpanelbox_& panel = mdi->panel();
    const int32_t id = panel.key2id_(key);
    if (id < 1) return 0;
    // The user waits until the panel shows.
    wait_for_([&] { return panel.panel_window_() && panel.panel_window_()->visible_(); });
    if (!panel.panel_window_()) return 0;
    if (platform_name_() != "offscreen") wait_placed(*panel.panel_window_());
    panel.refresh_();
    const panel_item_rec_& it = panel.item_(id);
    if (it.field_w <= 0 || it.painted_x + 4 >= it.field_l) return 0;
    const pixel_point_ p =
        panel.panel_window_()->client_to_screen_({it.painted_x + 4, it.painted_y + it.painted_h / 2});
    inject_mouse_(mouse_type_::move, p.x - 1, p.y);
    inject_mouse_(mouse_type_::move, p.x, p.y);
    inject_mouse_(mouse_type_::down, p.x, p.y, button_left_);
    inject_mouse_(mouse_type_::up, p.x, p.y, button_left_);
    settle();
    return id;
  }
};

TEST_F(tool_window_session,
       a_tool_chosen_on_a_floating_toolbar_leaves_the_main_window_active_and_places_the_first_click) {
  for (int32_t state : {0, 2}) {
    SCOPED_TRACE(state == 2 ? "maximised" : "normal");
    start_in("1", state);
    ASSERT_TRUE(click_dock_button("LINE"));
    let_manager_act();
    EXPECT_TRUE(main_active());
    EXPECT_EQ(mdi->tool_name_(), "LINE");
    click_at(10, 10);
    let_manager_act();
    click_at(60, 35);
    ASSERT_NO_FATAL_FAILURE(expect_the_line(10, 10, 60, 35));
    quit();
  }
}

TEST_F(tool_window_session, the_floating_tool_panel_stays_in_sight_while_the_user_draws) {
  if (platform_name_() != "xcb") GTEST_SKIP() << "read from the screen (run on an X server)";
  for (int32_t state : {2, 0}) {
    SCOPED_TRACE(state == 2 ? "maximised" : "normal");
    start_in("1", state);
    ASSERT_TRUE(click_dock_button("LINE"));
    ASSERT_EQ(mdi->tool_name_(), "LINE");
    wait_for_([&] { return mdi->panel_window() && mdi->panel_window()->visible_(); });
    let_manager_act();
    EXPECT_EQ(panel_pixels_hidden(), 0) << "after the tool was chosen";
    click_raised(10, 10);
    let_manager_act();
    EXPECT_EQ(panel_pixels_hidden(), 0) << "after the first point";
    click_raised(60, 35);
    let_manager_act();
    EXPECT_EQ(panel_pixels_hidden(), 0) << "after the second point";
    quit();
  }
}

TEST_F(tool_window_session, a_length_typed_into_the_tool_panel_mid_figure_finishes_it_at_the_next_click) {
  for (int32_t state : {0, 2}) {
    SCOPED_TRACE(state == 2 ? "maximised" : "normal");
    start_in("1", state);
    ASSERT_TRUE(click_dock_button("LINE"));
    click_at(10, 10);
    const int32_t id = click_panel_check("AD_LENGTH");
    ASSERT_GE(id, 1);
    EXPECT_EQ(mdi->panel().item_(id).checked, true_);
    // What the field showed goes; the length is typed.
    for (int i = 0; i < 12; ++i) key(key_back_);
    type_text("50");
    let_manager_act();
    click_at(90, 10);
    ASSERT_NO_FATAL_FAILURE(expect_the_line(10, 10, 60, 10));
    quit();
  }
}

TEST_F(tool_window_session, a_press_into_the_drawing_that_brings_the_window_back_keeps_its_point) {
  for (const char* gui : {"1", "0"}) {
    SCOPED_TRACE(*gui == '0' ? "ribbon" : "classic");
    start_in(gui, 0);
    mdi->form().move_(60, 60, 800, 600);
    mdi->gocmd_("line");
    // The manager places the window where the program asked (a busy one takes a while).
    wait_placed(mdi->form());
    ASSERT_TRUE(wait_true_place(mdi->form()));
    // Another program's window, active beside the main window.
    window_options_ o;
    o.title = "other";
    o.x = 950, o.y = 650, o.width = 250, o.height = 200;
    std::unique_ptr<window_> other = create_window_(o);
    other->show_();
    other->activate_();
    wait_for_([&] { return active_window_() == other.get(); });
    ASSERT_EQ(active_window_(), other.get());
    // The user presses into the drawing; the manager activates the main window for that press
    // and the activation reaches the program after the press.
    const pixel_point_ a = wait_until_under(mdi->client(), view_pixel(10, 10));
    ASSERT_EQ(window_at_(a.x, a.y), &mdi->client()) << "the drawing is not under (" << a.x << ", " << a.y << ")";
    park_pointer_(a.x, a.y);
    inject_mouse_(mouse_type_::down, a.x, a.y, button_left_);
    mdi->form().activate_();
    wait_for_([&] { return main_active(); });
    inject_mouse_(mouse_type_::up, a.x, a.y, button_left_);
    settle();
    ASSERT_TRUE(main_active());
    click_at(60, 35);
    ASSERT_EQ(live_of_type(ot_line_), 1);
    const object_rec_& ln = engine().object_(last_record());
    EXPECT_NEAR(ln.x1, 10, 0.5);
    EXPECT_NEAR(ln.y1, 10, 0.5);
    // A return without a press into the drawing still starts the figure afresh.
    click_at(20, 20);
    ASSERT_EQ(mdi->ds_tn_(), 1);
    other->activate_();
    wait_for_([&] { return active_window_() == other.get(); });
    mdi->form().activate_();
    wait_for_([&] { return main_active(); });
    settle();
    EXPECT_EQ(mdi->ds_tn_(), 0);
    other.reset();
    quit();
  }
}

}  // namespace
