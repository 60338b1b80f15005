// Activation changes, the hot-item sweep (no timer: the pointer's leaving clears a hot item),
// the face, and key events of tool windows.
#include "docktb_screen_fixture.h"
#include "platform/input/key_codes.h"
#include "platform/services/screen.h"
#include "platform/window/timer_count.h"

namespace {

using docktb_life = docktb_screen;

// Timer ticks run while the event loop turns a fixed number of times.
int64_t life_ticks_over_turns(int32_t turns) {
  const int64_t before = timer_ticks_run_();
  for (int32_t i = 0; i < turns; ++i) wait_events_(2);
  return timer_ticks_run_() - before;
}

TEST_F(docktb_life, win_activate_once_per_change_and_nothing_before_dock) {
  window_options_ o;
  o.title = "dialog";
  o.x = 300, o.y = 300, o.width = 100, o.height = 100;
  o.in_taskbar = false;
  auto dialog = create_window_(o);
  dialog->show_();
  main_->activate_();
  do_events_();
  for (int i = 0; i < 3; ++i) tb_->timer_tick_();
  EXPECT_TRUE(log.empty());
  dock_all();
  tb_->timer_tick_();
  tb_->timer_tick_();
  EXPECT_EQ(log, std::vector<std::string>{"activate -1"});
  EXPECT_EQ(tb_->main_active, true_);
  dialog->activate_();
  do_events_();
  tb_->timer_tick_();
  tb_->timer_tick_();
  main_->activate_();
  do_events_();
  tb_->timer_tick_();
  EXPECT_EQ(log, (std::vector<std::string>{"activate -1", "activate 0", "activate -1"}));
}

TEST_F(docktb_life, activation_changes_arrive_without_a_tick) {
  window_options_ o;
  o.title = "dialog";
  o.x = 300, o.y = 300, o.width = 100, o.height = 100;
  o.in_taskbar = false;
  auto dialog = create_window_(o);
  dialog->show_();
  dock_all();
  activate(*main_);
  tb_->timer_tick_();
  log.clear();
  activate(*dialog);
  activate(*main_);
  // One note per change, heard without a tick (a window manager may hand the focus back and
  // forth on its way, each change noted once).
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log.front(), "activate 0");
  EXPECT_EQ(log.back(), "activate -1");
  for (size_t i = 1; i < log.size(); ++i) EXPECT_NE(log[i], log[i - 1]);
  if (platform_name_() == "offscreen") {
    EXPECT_EQ(log.size(), 2u);
  }
  EXPECT_EQ(life_ticks_over_turns(50), 0);
}

TEST_F(docktb_life, a_hot_item_costs_no_timer_and_goes_when_the_pointer_leaves) {
  dock_all();
  const int32_t t = tb_->add_toolbar_("bar", dock_top_);
  plain(t, "a");
  show_all();
  activate_main();
  const uint32_t cold = pixel(t, 24, 12);
  // The pointer rests on the button as far as the window system knows too: the control reads
  // where it is whenever it looks again (an activation, the window system's own pointer events).
  const pixel_point_ on = tw(t).client_to_screen_({20, 10});
  park_pointer_(on.x, on.y);
  ASSERT_EQ(tb_->hover_hit.slot, 1);
  ASSERT_EQ(tb_->toolbars[size_t(t)].cursor_inside, true_);
  const uint32_t hot = colour_of(skin_.sprites.dock_button[1].part[6]);
  ASSERT_EQ(pixel(t, 24, 12), hot);
  // Resting there: nothing ticks, however long.
  EXPECT_EQ(life_ticks_over_turns(50), 0);
  EXPECT_EQ(life_ticks_over_turns(150), 0);
  EXPECT_EQ(pixel(t, 24, 12), hot);
  // The platform reports the pointer gone: the hot look goes at once.
  inject_mouse_at_(tw(t), mouse_type_::leave, 20, 10);
  EXPECT_EQ(tb_->hover_hit.slot, 0);
  EXPECT_EQ(tb_->toolbars[size_t(t)].cursor_inside, false_);
  EXPECT_EQ(pixel(t, 24, 12), cold);
}

TEST_F(docktb_life, a_fresh_control_starts_idle) {
  const int64_t before = timer_ticks_run_();
  xdocktb_ fresh;
  EXPECT_EQ(life_ticks_over_turns(20), 0);
  EXPECT_EQ(timer_ticks_run_(), before);
  EXPECT_EQ(fresh.button_count, 0);
  EXPECT_EQ(focus_state_code_, focus_toolbar_box_);
  EXPECT_EQ(focus_toolbar_, 0);
}

TEST_F(docktb_life, the_face_is_button_face_with_a_darker_outline_after_a_resize) {
  window_options_ o;
  o.kind = window_kind_::child;
  o.parent = main_.get();
  o.width = 30, o.height = 20;
  auto face = create_window_(o);
  face->show_no_activate_();
  tb_->set_face_window_(face.get());
  face->move_(0, 0, 50, 40);
  do_events_();
  const surface_& s = face->client_surface_();
  ASSERT_EQ(s.width_(), 50);
  const uint32_t bf = system_colour_(sys_colour_button_face_);
  const uint32_t edge = uint32_t(xdocktb_::mix_color_(int32_t(bf), 0, 0.5f));
  EXPECT_EQ(s.colour_(0, 0), edge);
  EXPECT_EQ(s.colour_(49, 39), edge);
  EXPECT_EQ(s.colour_(49, 20), edge);
  EXPECT_EQ(s.colour_(25, 39), edge);
  EXPECT_EQ(s.colour_(1, 1), bf);
  EXPECT_EQ(s.colour_(48, 38), bf);
}

TEST_F(docktb_life, key_events_of_tool_windows_are_passed_on) {
  dock_all();
  const int32_t t = tb_->add_toolbar_("bar", dock_top_);
  plain(t, "a");
  show_all();
  tb_->KeyDown = [&](int16_t k, int16_t s) { note("down " + std::to_string(k) + " " + std::to_string(s)); };
  tb_->KeyPress = [&](int16_t a) { note("press " + std::to_string(a)); };
  tb_->KeyUp = [&](int16_t k, int16_t s) { note("up " + std::to_string(k) + " " + std::to_string(s)); };
  ::key_event_ k;
  k.type = key_type_::down;
  k.key_code = 'A';
  k.shift = mod_shift_;
  tw(t).on_key(k);
  k.type = key_type_::character;
  k.ch = 'A';
  tw(t).on_key(k);
  k.type = key_type_::up;
  tw(t).on_key(k);
  EXPECT_EQ(log, (std::vector<std::string>{"down 65 1", "press 65", "up 65 1"}));
}

}  // namespace
