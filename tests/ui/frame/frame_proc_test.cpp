// The frame procedure's other messages: wheel routing, activation, the open drop-down, the
// icon's system menu and the composition switch.
#include "frames_fixture.h"

#include "ui/frame/frame_paint.h"
#include "ui/frame/frame_skin.h"
#include "ui/skin/skin.h"

namespace {

using frame_proc_test = frames_fixture;

// The ribbon, combo box, scroll box and last control are offered each wheel step in that order,
// and the log records who was asked and with what step. The search ends at the first control that
// returns a nonzero flag, and the state of the combo list decides which kinds are asked at all.
TEST_F(frame_proc_test, wheel_steps_go_to_the_first_control_that_takes_them) {
  window_& w = make(50, 50, 400, 300);
  attach_frame_(w, 0, 0);
  w.show_();
  w.activate_();
  settle();
  ASSERT_EQ(active_window_(), &w);
  std::vector<std::string> got;
  // Each fake control logs its name and step before giving its fixed answer, so a control that
  // refuses a step still leaves a trace.
  auto control = [&](const char* name, wheel_control_kind_ kind, flag16_ takes) {
    return wheel_control_{kind, [&got, name, takes](int16_t step) {
                            got.push_back(std::string(name) + " " + std::to_string(step));
                            return takes;
                          }};
  };
  set_form_wheel_controls_(w.handle_(), {control("ribbon", wheel_control_kind_::ribbon, 0),
                                         control("combo", wheel_control_kind_::combo_box, true_),
                                         control("scroll", wheel_control_kind_::scroll_box, true_),
                                         control("last", wheel_control_kind_::scroll_box, true_)});
  // A notch of -120 reaches the controls as step 1, and +120 further down as -1. The combo box
  // would take the step but is passed over while its list is closed; "scroll" takes it, so "last"
  // is not asked.
  inject_mouse_at_(w, mouse_type_::wheel, 20, 20, 0, 0, -120);  // towards the user
  EXPECT_EQ(got, (std::vector<std::string>{"ribbon 1", "scroll 1"}));
  got.clear();
  // With a list open the combo box alone gets the step; not even the ribbon, which stands first,
  // is asked.
  combo_list_open_ = true_;
  inject_mouse_at_(w, mouse_type_::wheel, 20, 20, 0, 0, -120);
  EXPECT_EQ(got, (std::vector<std::string>{"combo 1"}));
  // The fixture's TearDown does not reset this flag, so the test has to clear it itself.
  combo_list_open_ = 0;
  got.clear();
  inject_mouse_at_(w, mouse_type_::wheel, 20, 20, 0, 0, 120);
  EXPECT_EQ(got, (std::vector<std::string>{"ribbon -1", "scroll -1"}));
  EXPECT_EQ(wheel_handled_, true_);
}

TEST_F(frame_proc_test, activation_sets_the_flag_and_calls_the_host) {
  window_& a = make(10, 10, 300, 200);
  window_& b = make(350, 10, 300, 200);
  const int32_t n = attach_frame_(a, 0, 0);
  int calls = 0;
  set_frame_callbacks_(
      n, [&] { ++calls; }, nullptr, nullptr);
  a.show_();
  a.activate_();
  settle();
  b.show_();
  b.activate_();
  settle();
  EXPECT_EQ(frame_table_[n].active, 0);
  // The counts are lower bounds, because showing and activating may reach the callback more than
  // once.
  EXPECT_GE(calls, 1);
  const int before = calls;
  // The window lost its active flag to the other one above, so this shows the change from 0 back
  // to true_ and a further callback.
  a.activate_();
  settle();
  EXPECT_EQ(frame_table_[n].active, true_);
  EXPECT_GT(calls, before);
}

TEST_F(frame_proc_test, a_caption_press_closes_the_open_drop_down) {
  window_& w = make(10, 10, 300, 200);
  const int32_t n = attach_frame_(w, 0, 0);
  w.show_();
  window_options_ o;
  o.kind = window_kind_::popup;
  o.parent = &w;
  o.x = 40;
  o.y = 80;
  o.width = 100;
  o.height = 60;
  auto list = create_window_(o);
  // Shown without activation, so the framed window is not deactivated by its own list.
  list->show_no_activate_();
  settle();
  // Registers the popup as the open drop-down; the press below finds it through this registration.
  set_open_dropdown_(list->handle_());
  const pixel_rect_ r = frame_window_(n)->window_rect_();
  // Column 150 and row 12 lie in the caption, well past the icon square, so the press is a plain
  // caption press.
  inject_mouse_(mouse_type_::down, r.left + 150, r.top + 12, button_left_);
  inject_mouse_(mouse_type_::up, r.left + 150, r.top + 12, button_left_);
  EXPECT_FALSE(list->visible_());
  // Closing does more than hide the list: its rectangle is left with no width.
  EXPECT_EQ(list->window_rect_().width_(), 0);
}

TEST_F(frame_proc_test, a_press_on_the_icon_opens_the_system_menu) {
  window_& w = make(100, 100, 300, 200);
  const int32_t n = attach_frame_(w, 0, 0);
  w.show_();
  settle();
  point_at(n, 10, 10);
  EXPECT_EQ(cursor_on_icon_(n), true_);
  // The icon square starts after the 4-pixel border; column 30 is its last, so 31 already misses.
  point_at(n, 4 + 27, 10);  // one past the icon square
  EXPECT_EQ(cursor_on_icon_(n), 0);
  // Index 0 stands for no window and gives 0 instead of a hit.
  EXPECT_EQ(cursor_on_icon_(0), 0);
  const pixel_rect_ r = w.window_rect_();
  inject_mouse_(mouse_type_::down, r.left + 10, r.top + 10, button_left_);
  inject_mouse_(mouse_type_::up, r.left + 10, r.top + 10, button_left_);
  // With dialog scripting on, the menu is recorded as a request. Taking the requests also empties
  // the list, which the check after the second press relies on.
  EXPECT_EQ(take_dialog_requests_().size(), 1u);
  inject_mouse_(mouse_type_::down, r.left + 150, r.top + 10, button_left_);
  inject_mouse_(mouse_type_::up, r.left + 150, r.top + 10, button_left_);
  EXPECT_TRUE(take_dialog_requests_().empty());
}

TEST_F(frame_proc_test, composition_needs_the_skin_to_allow_glass) {
  // Desktop composition and the skin's permission are both needed; this sets the first alone.
  set_desktop_composition_(true);
  EXPECT_EQ(composition_enabled_(), 0);  // the skin does not allow glass
  skin_.palette.aero_enabled = true_;
  EXPECT_EQ(composition_enabled_(), true_);
  const int32_t n = framed(10, 10, 300, 200, true_);
  EXPECT_EQ(composition_active_, true_);
  EXPECT_EQ(frame_table_[n].shadow_size, 0);  // the platform draws its own
  EXPECT_GT(frame_table_[n].caption_image.width, 0);
  set_desktop_composition_(false);
  EXPECT_EQ(composition_enabled_(), 0);
  // composition_enabled_ follows the switch at once, while composition_active_ is checked only
  // after another window has been attached.
  framed(10, 10, 300, 200);
  EXPECT_EQ(composition_active_, 0);  // every attach takes the state afresh
}

}  // namespace

namespace {

// Without composition a size change shapes the window: rounded top corners while restored when
// the skin asks for them, the plain rectangle otherwise.
TEST_F(frame_proc_test, a_resize_gives_restored_windows_their_rounded_top) {
  window_& w = make(50, 50, 400, 300);
  attach_frame_(w, 0, 0);
  w.show_();
  settle();
  // Either answer of the skin is accepted: the corner pixel (0, 0) must be outside the region
  // exactly when this is true_.
  const flag16_ round = frame_skin_round_corners_();
  w.move_(50, 50, 420, 310);
  settle();
  EXPECT_EQ(w.region_contains_(0, 0), round != true_);
  EXPECT_TRUE(w.region_contains_(210, 0));
  // Row 309 is the last of the new height 310, so the bottom left corner stays square whatever the
  // skin says, and the region has grown with the window.
  EXPECT_TRUE(w.region_contains_(0, 309));
}

}  // namespace
