// Status-bar toggles and zoom slider, the pan bars, and the command line.
#include <cmath>

#include "../ui/controls/xc_fixture.h"
#include "mainwindow/view/zoom_limits.h"
#include "mdi_fixture.h"
#include "platform/input/key_codes.h"
#include "platform/window/inject.h"
#include "shell/focus_state.h"
#include "ui/controls/control_base.h"
#include "ui/controls/scrollbox/scrollbox.h"
#include "ui/controls/statusbar/statusbar.h"
#include "ui/controls/textbox/textbox.h"

namespace {
// Finds the button by key in the bar's own state and clicks the middle of its rectangle, so the
// test does not depend on the layout. A missing key is recorded as a failure and the caller
// carries on.
void click_toggle(main_window_probe_& m, const std::string& key) {
  for (const status_button_rec_& b : m.statusbar().state_().buttons)
    if (b.key == key) {
      const int32_t x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
      inject_mouse_at_(*m.statusbar().win_(), mouse_type_::down, x, y, 1);
      inject_mouse_at_(*m.statusbar().win_(), mouse_type_::up, x, y, 1);
      return;
    }
  ADD_FAILURE() << "no toggle " << key;
}
}  // namespace

TEST_F(mdi_fixture, snap_toggles_flip_the_engine_switch_and_agree_with_it) {
  open();
  using getter = flag16_ (zaz_class_::*)() const;
  // Pairs each button's key with the engine getter it should drive, so one loop can compare what
  // the bar shows with what the engine holds.
  const std::pair<const char*, getter> toggles[] = {{"GRID_VISIBLE_", &zaz_class_::view_gridvisible_},
                                                    {"SNAP_GRID_", &zaz_class_::view_snap2grid_},
                                                    {"SNAP_2POI_", &zaz_class_::view_snap2points_},
                                                    {"SNAP_AN45_", &zaz_class_::view_snap2ang45_},
                                                    {"SNAP_TRCK_", &zaz_class_::view_snap2track_}};
  for (const auto& [key, get] : toggles) {
    SCOPED_TRACE(key);
    const flag16_ before = (engine.get()->*get)();
    click_toggle(*mdi, key);
    // Negating gives a plain bool, which to_flag_ turns back into the engine's flag type before
    // the comparison.
    EXPECT_EQ((engine.get()->*get)(), to_flag_(!before));
    EXPECT_EQ(mdi->statusbar().button_checked_(key), (engine.get()->*get)());
    click_toggle(*mdi, key);
    // The second click checks agreement in the other direction too, since a button could match
    // when switched one way only.
    EXPECT_EQ(mdi->statusbar().button_checked_(key), (engine.get()->*get)());
  }
}

// The field beside the slider shows the view's zoom (pixels per drawing unit) through the drag
// and after it.
TEST_F(mdi_fixture, zoom_slider_drags_from_the_press_and_goes_back_to_0_on_release) {
  open();
  // A positive value v multiplies the zoom by 1 + v/100, and a negative one divides by 1 +
  // |v|/100, so equal drags left and right cancel out. For -50 from a zoom of 2 that is 2 / 1.5 =
  // 1.333, shown as 133%.
  const struct {
    int32_t value;
    float factor;
    const char* text;  // from a zoom of 2
  } cases[] = {
      {25, 1.25f, "250%"}, {-25, 0.8f, "160%"}, {100, 2.0f, "400%"}, {-100, 0.5f, "100%"}, {-50, 1 / 1.5f, "133%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    engine->view_zoom_(2);
    // Every factor is measured against the zoom at the press, so it is read before the drag
    // begins.
    const float z0 = engine->view_zoom_();
    mdi->statusbar_ZoomMouseDown(0);
    mdi->statusbar().zoom_curr_(c.value);
    mdi->statusbar_ZoomScroll(c.value);
    EXPECT_FLOAT_EQ(engine->view_zoom_(), z0 * c.factor);
    EXPECT_EQ(mdi->statusbar().zoom_text_(), c.text);
    // Release sends the thumb back to 0. That return must not count as another scroll, or the zoom
    // just chosen would be lost.
    mdi->statusbar_ZoomMouseUp(c.value);
    EXPECT_EQ(mdi->statusbar().zoom_curr_(), 0);
    EXPECT_EQ(mdi->statusbar().zoom_text_(), c.text);
    EXPECT_FLOAT_EQ(engine->view_zoom_(), z0 * c.factor);
  }
}

TEST_F(mdi_fixture, zoom_steps_multiply_about_the_view_centre) {
  open();
  engine->view_posx_(12.5f);
  engine->view_zoom_(2);
  const float z0 = engine->view_zoom_();
  for (int i = 0; i < 3; ++i) mdi->statusbar_ZoomPressLeft(0);
  // Repeated float multiplication drifts slightly from the power, so the tolerance is relative:
  // one part in 100000 of the starting zoom.
  EXPECT_NEAR(engine->view_zoom_(), z0 * std::pow(0.9f, 3), z0 * 1e-5f);
  for (int i = 0; i < 5; ++i) mdi->statusbar_ZoomPressRight(0);
  EXPECT_NEAR(engine->view_zoom_(), z0 * std::pow(0.9f, 3) * std::pow(1.1f, 5), z0 * 1e-5f);
  // Exact equality is right here: stepping the zoom must not touch the centre at all, and 12.5 has
  // an exact float form.
  EXPECT_EQ(engine->view_posx_(), 12.5f);
  EXPECT_EQ(mdi->statusbar().zoom_text_(), "235%");  // 2 x 0.9^3 x 1.1^5
}

TEST_F(mdi_fixture, repeated_drags_and_steps_keep_the_zoom_finite_and_within_limits) {
  open();
  // Each round would multiply the zoom by 2 and then by 1.1. Two hundred rounds of 2.2 come to
  // about 10^68, far past what a float holds, so without the upper limit the zoom would become
  // infinite.
  for (int i = 0; i < 200; ++i) {
    mdi->statusbar_ZoomMouseDown(0);
    mdi->statusbar_ZoomScroll(100);
    mdi->statusbar_ZoomMouseUp(100);
    mdi->statusbar_ZoomPressRight(0);
  }
  EXPECT_TRUE(std::isfinite(engine->view_zoom_()));
  EXPECT_EQ(engine->view_zoom_(), zoom_highest_);
  // Four hundred halvings would underflow a float to 0, so the lower limit has to hold on every
  // drag.
  for (int i = 0; i < 400; ++i) {
    mdi->statusbar_ZoomMouseDown(0);
    mdi->statusbar_ZoomScroll(-100);
    mdi->statusbar_ZoomMouseUp(-100);
  }
  EXPECT_EQ(engine->view_zoom_(), zoom_lowest_);
}

TEST_F(mdi_fixture, pan_bars_move_the_centre_by_screen_pixels_and_recentre_at_their_ends) {
  open();
  // At a zoom of 2, two screen pixels make one drawing unit, so every thumb movement below is
  // halved.
  engine->view_zoom_(2.0f);
  // Called after the zoom is set and before the bars are read; their ranges are then one client
  // width or height to either side of 0.
  mdi->ref_(false_, true_);
  xcscrollbox_& h = mdi->hscroll();
  xcscrollbox_& v = mdi->vscroll();
  EXPECT_EQ(h.scrollmax_(), mdi->client().client_width_());
  EXPECT_EQ(v.scrollmin_(), -mdi->client().client_height_());
  const float x0 = engine->view_posx_(), y0 = engine->view_posy_();
  mdi->hscroll_MouseDown();
  h.scrollcurrent_(160);
  mdi->hscroll_Scroll();
  // The thumb moved from 0 to 160 pixels, which is 160 / 2 = 80 units.
  EXPECT_FLOAT_EQ(engine->view_posx_(), x0 + 80);
  mdi->hscroll_MouseUp();
  EXPECT_EQ(h.scrollcurrent_(), 160);  // between the ends the thumb stays
  mdi->vscroll_MouseDown();
  v.scrollcurrent_(v.scrollmax_());
  mdi->vscroll_Scroll();
  // Moving the vertical thumb towards its maximum lowers the centre's y, hence the minus sign.
  const float y_end = y0 - float(v.scrollmax_()) / 2;
  EXPECT_FLOAT_EQ(engine->view_posy_(), y_end);
  mdi->vscroll_MouseUp();
  // At an end the thumb has no travel left, so release recentres it while the view stays where it
  // was panned to.
  EXPECT_EQ(v.scrollcurrent_(), 0);
  EXPECT_FLOAT_EQ(engine->view_posy_(), y_end);
  // The next press starts from the thumb where it is.
  mdi->hscroll_MouseDown();
  // The thumb was left at 160, so going to 100 is a move of -60 pixels, or -30 units. A press that
  // assumed a start at 0 would give +50 instead.
  h.scrollcurrent_(100);
  mdi->hscroll_Scroll();
  EXPECT_FLOAT_EQ(engine->view_posx_(), x0 + 80 - 30);
}

TEST_F(mdi_fixture, command_line_enter_and_esc) {
  open("0");
  beep_counter_ beeps;
  window_& box = *mdi->cmd().win_();
  // Injected keys need the command box to hold the focus, so it is activated, focused and given
  // time for its events first.
  mdi->form().activate_();
  box.set_focus_();
  do_events_();
  EXPECT_EQ(focus_state_code_, focus_command_line_);
  // The spaces on both sides must be dropped for the word to match a command.
  mdi->cmd().text("   line  ");
  inject_key_(key_type_::down, key_return_, 0, 13);
  EXPECT_EQ(mdi->tool_name_(), "LINE");
  EXPECT_EQ(mdi->cmd().text(), "");
  EXPECT_EQ(beeps.count, 0);
  mdi->cmd().text("nonsense");
  inject_key_(key_type_::down, key_return_, 0, 13);
  // An unknown word stays in the box to be corrected, with a single beep, whereas an accepted one
  // is cleared silently.
  EXPECT_EQ(mdi->cmd().text(), "nonsense");
  EXPECT_EQ(beeps.count, 1);
  const textbox_state_& st = mdi->cmd().state_();
  EXPECT_EQ(st.sel_text, "nonsense");  // selected, ready to be typed over
  // Esc works in two stages: with text in the box it only clears it and keeps the focus, and with
  // the box empty it hands the focus to the drawing.
  inject_key_(key_type_::down, key_escape_, 0, 27);
  EXPECT_EQ(mdi->cmd().text(), "");
  EXPECT_TRUE(box.has_focus_());
  inject_key_(key_type_::down, key_escape_, 0, 27);
  do_events_();
  EXPECT_TRUE(mdi->client().has_focus_());
  EXPECT_EQ(focus_state_code_, focus_view_);
}
