// A session in the interface its parameter names ("1" classic, "0" ribbon), with the snaps
// that would move a pointed point off, and a user's pointing at screen points: a window manager
// may still be placing and stacking the windows, so the user waits until the window lies under
// the pointer and points at where it is now.
#pragma once
#include <string>

#include "session_steps.h"

class interface_fixture : public session_steps, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    session_steps::SetUp();
    start(GetParam());
    engine().view_snap2grid_(false_);
    engine().view_snap2points_(false_);
  }
  bool classic() const { return std::string(GetParam()) != "0"; }

  // The screen point of a client point of w once w is what lies there, read again each turn.
  static pixel_point_ wait_until_under(const window_& w, pixel_point_ client) {
    pixel_point_ p = w.client_to_screen_(client);
    for (int i = 0; i < 300 && window_at_(p.x, p.y) != &w; ++i) {
      wait_events_(10);
      p = w.client_to_screen_(client);
    }
    return p;
  }
  // A press and release at a screen point, the pointer arriving there first as a user's does.
  void click_screen(pixel_point_ p, int32_t button = button_left_) {
    inject_mouse_(mouse_type_::move, p.x - 1, p.y);
    inject_mouse_(mouse_type_::move, p.x, p.y);
    inject_mouse_(mouse_type_::down, p.x, p.y, button);
    inject_mouse_(mouse_type_::up, p.x, p.y, button);
    settle();
  }
};

// Both interfaces for a suite of this fixture, named by the interface.
#define INSTANTIATE_BOTH_INTERFACES(suite)                                                   \
  INSTANTIATE_TEST_SUITE_P(both, suite, ::testing::Values("1", "0"),                         \
                           [](const ::testing::TestParamInfo<const char*>& i) {              \
                             return std::string(i.param) == "0" ? "ribbon" : "classic";     \
                           })
